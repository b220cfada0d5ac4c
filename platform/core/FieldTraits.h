// How a component field of each C++ type is read from content, shown as text, and
// redirected when a template is copied. FieldInput is implemented by the scene loader, so
// nothing here knows the file format.
#pragma once

#include <array>
#include <cmath>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <limits>
#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace pb {

class Object;
class Component;

// Something loaded by the resource store (picture, clip, template, ...), known by its key
// (the folder key and file name it was loaded under) and the file it came from.
struct Asset {
    virtual ~Asset() = default;
    std::string key;
    std::string path;
};

// Raised by FieldInput and the traits on content of the wrong shape.
struct FieldError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

class FieldInput {
public:
    virtual ~FieldInput() = default;
    virtual bool isNull() = 0;
    virtual bool isString() = 0;
    virtual bool readBool() = 0;
    virtual double readNumber() = 0;
    virtual std::string readString() = 0;
    // Calls `each` with the input of every element; the element's position is in messages.
    virtual void readArray(const std::function<void(FieldInput&)>& each) = 0;
    // Calls `each` with every member of a keyed table.
    virtual void readMembers(const std::function<void(const std::string&, FieldInput&)>& each) = 0;
    // A reference to an object of the scene or template being loaded, or to a template.
    virtual Object* readObject() = 0;
    virtual std::shared_ptr<Asset> readAsset(std::type_index type) = 0;
};

// Source object (or component) of a copied tree to its copy.
class RemapTable {
public:
    void add(const Object* from, Object* to) { map_[from] = to; }
    Object* map(Object* o) const {
        auto it = map_.find(o);
        return it == map_.end() ? o : it->second;
    }
    Component* map(Component* c) const;  // the component at the same place on the copy
    size_t size() const { return map_.size(); }

private:
    std::unordered_map<const Object*, Object*> map_;
};

// Defined in Object.h: the first component of type T on an object.
template <class T>
T* componentOn(Object* o);

template <class T, class Enable = void>
struct FieldTraits;

template <>
struct FieldTraits<bool> {
    static constexpr bool hasRefs = false;
    static const char* kind() { return "bool"; }
    static void read(bool& v, FieldInput& in) { v = in.readBool(); }
    static std::string show(bool v) { return v ? "true" : "false"; }
};

template <class T>
struct FieldTraits<T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>>> {
    static constexpr bool hasRefs = false;
    static const char* kind() { return "integer"; }
    static void read(T& v, FieldInput& in) {
        const double d = in.readNumber();
        if (d != std::floor(d)) throw FieldError("expected a whole number");
        // Range first: converting a double outside the type's range is undefined.
        const double limit = std::ldexp(1.0, std::numeric_limits<T>::digits);
        if (!(d < limit && d >= (std::is_signed_v<T> ? -limit : 0.0)))
            throw FieldError("number out of range for this field");
        v = static_cast<T>(d);
    }
    static std::string show(T v) { return std::to_string(v); }
};

std::string showNumber(double v);
// "(x, y, ...)".
std::string showNumbers(std::initializer_list<float> values);

template <class T>
struct FieldTraits<T, std::enable_if_t<std::is_floating_point_v<T>>> {
    static constexpr bool hasRefs = false;
    static const char* kind() { return "number"; }
    static void read(T& v, FieldInput& in) { v = static_cast<T>(in.readNumber()); }
    static std::string show(T v) { return showNumber(v); }
};

template <>
struct FieldTraits<std::string> {
    static constexpr bool hasRefs = false;
    static const char* kind() { return "text"; }
    static void read(std::string& v, FieldInput& in) { v = in.readString(); }
    static std::string show(const std::string& v) { return v; }
};

// Vectors and colours are arrays of numbers: [x, y], [x, y, z], [r, g, b] or [r, g, b, a];
// a colour may also be "#rrggbb" or "#rrggbbaa". A story reads thousands of them, so they are
// kept in place rather than in a vector each.
struct Numbers {
    static constexpr size_t kMost = 4;
    std::array<double, kMost> values{};
    size_t count = 0;

    size_t size() const { return count; }
    double operator[](size_t i) const { return values[i]; }
};
// maxCount is at most Numbers::kMost.
Numbers readNumbers(FieldInput& in, size_t minCount, size_t maxCount);
Color parseColor(FieldInput& in);

template <>
struct FieldTraits<Vec2> {
    static constexpr bool hasRefs = false;
    static const char* kind() { return "2D vector"; }
    static void read(Vec2& v, FieldInput& in) {
        auto n = readNumbers(in, 2, 2);
        v = {float(n[0]), float(n[1])};
    }
    static std::string show(Vec2 v) { return showNumbers({v.x, v.y}); }
};

template <>
struct FieldTraits<Vec3> {
    static constexpr bool hasRefs = false;
    static const char* kind() { return "3D vector"; }
    static void read(Vec3& v, FieldInput& in) {
        auto n = readNumbers(in, 2, 3);
        v = {float(n[0]), float(n[1]), n.size() > 2 ? float(n[2]) : 0.0f};
    }
    static std::string show(Vec3 v) { return showNumbers({v.x, v.y, v.z}); }
};

template <>
struct FieldTraits<Color> {
    static constexpr bool hasRefs = false;
    static const char* kind() { return "colour"; }
    static void read(Color& v, FieldInput& in) { v = parseColor(in); }
    static std::string show(Color c) { return showNumbers({c.r, c.g, c.b, c.a}); }
};

// References to objects of the scene (or of the template being copied) and their components.
template <class T>
struct FieldTraits<Ref<T>> {
    static constexpr bool hasRefs = true;
    static const char* kind() { return std::is_same_v<T, Object> ? "object reference" : "component reference"; }
    static void read(Ref<T>& v, FieldInput& in) {
        if (in.isNull()) {
            v = nullptr;
            return;
        }
        Object* o = in.readObject();
        if constexpr (std::is_same_v<T, Object>) {
            v = o;
        } else {
            T* c = o ? componentOn<T>(o) : nullptr;
            if (o && !c) throw FieldError("the referenced object has no component of the field's type");
            v = c;
        }
    }
    static std::string show(const Ref<T>& v);
    static void remap(Ref<T>& v, const RemapTable& m) {
        T* t = v.get();
        if (!t) return;
        if constexpr (std::is_same_v<T, Object>)
            v = m.map(t);
        else
            v = static_cast<T*>(m.map(static_cast<Component*>(t)));
    }
};

// Assets (pictures, clips, ...) by their key in the resource store.
template <class T>
struct FieldTraits<std::shared_ptr<T>, std::enable_if_t<std::is_base_of_v<Asset, T>>> {
    static constexpr bool hasRefs = false;
    static const char* kind() { return "asset"; }
    static void read(std::shared_ptr<T>& v, FieldInput& in) {
        if (in.isNull()) {
            v.reset();
            return;
        }
        v = std::static_pointer_cast<T>(in.readAsset(typeid(T)));
    }
    static std::string show(const std::shared_ptr<T>& v) { return v ? v->key : "null"; }
};

template <class T>
struct FieldTraits<std::vector<T>> {
    using Elem = FieldTraits<T>;
    static constexpr bool hasRefs = Elem::hasRefs;
    static std::string kind() { return std::string("array of ") + Elem::kind(); }
    static void read(std::vector<T>& v, FieldInput& in) {
        std::vector<T> out;
        in.readArray([&](FieldInput& e) {
            T item{};
            Elem::read(item, e);
            out.push_back(std::move(item));
        });
        v = std::move(out);
    }
    static std::string show(const std::vector<T>& v) {
        std::string s = "[";
        for (size_t i = 0; i < v.size(); ++i) s += (i ? ", " : "") + Elem::show(v[i]);
        return s + "]";
    }
    static void remap(std::vector<T>& v, const RemapTable& m) {
        if constexpr (Elem::hasRefs)
            for (auto& e : v) Elem::remap(e, m);
    }
};

}  // namespace pb
