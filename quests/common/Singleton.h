// Singleton<T>: the one live component of class T in its world, reachable from anywhere without
// holding a reference to it. The first T created registers itself; a T created while a live one
// is registered takes its whole object away at once. A destroyed instance counts as absent, so
// the next request finds an active T in the world (or makes one) and registers that.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Ref.h"
#include "platform/core/Registry.h"
#include "platform/core/World.h"

template <class T>
class Singleton : public pb::Component {
public:
    // The live instance: the registered one, else an active T of the world, else a T on a new
    // object named after the class.
    static T* Instance(pb::World& world) {
        if (T* live = instance.get()) return live;
        for (pb::Object* o : world.sceneOrder())
            if (T* t = o->activeInHierarchy() && !o->destroyed() ? o->get<T>() : nullptr) {
                instance = t;
                return t;
            }
        // Its creation hook registers it.
        world.create(pb::classOf<T>().name)->template add<T>();
        return instance.get();
    }

    void onCreated() override {
        if (T* live = instance.get(); live && live != static_cast<T*>(this)) {
            world().destroy(&object());
            return;
        }
        instance = static_cast<T*>(this);
    }

protected:
    static inline pb::Ref<T> instance;
};
