// Scene and template files: every kind of field, references, copies, bases with overrides, and
// the messages that refused files give.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <fstream>
#include <sstream>

#include "Probes.h"
#include "platform/log/Log.h"
#include "platform/scene/SceneLoader.h"

namespace pb::test {
namespace {

// tests/data/scene, found from this file (PB_TEST_DATA names tests/platform/data).
const std::filesystem::path data = std::filesystem::path(__FILE__).parent_path() / "../../data/scene";

// The loader is built on the store, so store must stay declared before it. SetUp registers a
// loader for Picture alone, yet the tests also load Template through the store: constructing the
// SceneLoader is what makes that possible. The capture keeps the log lines for the tests that
// compare messages.
struct SceneLoaderTest : ::testing::Test {
    ResourceStore store{{data}};
    SceneLoader loader{store};
    log::Capture capture;

    // Many tests here provoke errors on purpose, so the console is silenced and the messages are
    // read from the capture instead.
    void SetUp() override {
        log::setConsole(false);
        // Reads the whole file into svg and sets nothing else; the key that a test compares later
        // is filled in outside this function.
        store.registerLoader<Picture>({".svg"}, [](const std::filesystem::path& p) {
            auto pic = std::make_shared<Picture>();
            std::ifstream in(p);
            std::ostringstream s;
            s << in.rdbuf();
            pic->svg = s.str();
            return pic;
        });
    }
    // The console switch belongs to the log and not to the fixture, so it has to be turned back on
    // for the tests that follow.
    void TearDown() override { log::setConsole(true); }

    // Parses text that is expected to be good. The check is an EXPECT because gtest's ASSERT
    // macros work only in functions returning void, so callers check the number of roots before
    // they index into them.
    SceneRoots scene(std::string_view text) {
        auto loaded = loader.parseScene(text, "test.json");
        EXPECT_TRUE(loaded.ok()) << loaded.error;
        return std::move(loaded.value);
    }
};

// Passes a null object through as a null result, so a lookup can be made on a root that may be
// absent.
Object* child(Object* o, std::string_view name) { return o ? o->findDescendant(name) : nullptr; }

// Two roots, "a" with every field filled and "b" as the target of its references. In the raw
// string JSON turns the double backslash into one, and in the ordinary literals further down C++
// does, so both spell the same key.
TEST_F(SceneLoaderTest, EveryKindOfFieldIsRead) {
    auto roots = scene(R"({"objects": [
      {"id": "a", "name": "A", "components": [{"type": "Probe", "fields": {
        "count": 3, "speed": 1.5, "flag": true, "label": "Grüß dich",
        "size": [2, 3], "offset": [1, 2], "tint": "#ff000080",
        "numbers": [1, 2, 3], "words": ["one", "two"], "sizes": {"small": 1, "large": 3},
        "target": {"ref": "b"}, "peer": {"ref": "b"}, "prefab": {"template": "_quests\\eng\\02_plain"},
        "picture": "_pics\\star", "icon": {"asset": "_pics\\star.svg"},
        "page": {"template": "_quests\\eng\\02_plain"},
        "onClick": [{"object": {"ref": "b"}, "component": "Probe", "handler": "Click"},
                    {"object": {"ref": "a"}, "component": "Probe", "handler": "Click"}]
      }}]},
      {"id": "b", "name": "B", "components": [{"type": "Probe", "enabled": false, "fields": {"target": null}}]}
    ]})");
    ASSERT_EQ(roots.size(), 2u);
    auto* p = roots[0]->get<Probe>();
    auto* q = roots[1]->get<Probe>();
    ASSERT_TRUE(p && q);
    EXPECT_EQ(p->count, 3);
    EXPECT_FLOAT_EQ(p->speed, 1.5f);
    EXPECT_TRUE(p->flag);
    EXPECT_EQ(p->label, "Grüß dich");
    EXPECT_EQ(p->size, (Vec2{2, 3}));
    // The file gives only [1, 2]; the missing third number becomes 0.
    EXPECT_EQ(p->offset, (Vec3{1, 2, 0}));
    // The last two hex digits are the alpha: 80 is 128, and 128 / 255 is about 0.502. The expected
    // value is written as the same division, so that the comparison can be exact.
    EXPECT_EQ(p->tint, (Color{1, 0, 0, 128 / 255.0f}));
    EXPECT_EQ(p->numbers, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(p->words, (std::vector<std::string>{"one", "two"}));
    EXPECT_EQ(p->sizes.byName, (std::map<std::string, int>{{"large", 3}, {"small", 1}}));
    // A reference to an object that comes later in the file.
    EXPECT_EQ(p->target.get(), roots[1].get());
    // Both fields name "b", but peer is a Ref<Probe>, so it resolves to the Probe component on
    // that object, while target resolves to the object itself.
    EXPECT_EQ(p->peer.get(), q);
    // Loading the key again must give the very template that the fields point to, so the two
    // comparisons below are of pointers and not of contents.
    auto plain = store.load<Template>("_quests\\eng\\02_plain");
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(p->prefab.get(), plain->root.get());
    EXPECT_EQ(p->page, plain);
    ASSERT_NE(p->picture, nullptr);
    // One field gives the bare key without an extension, the other {"asset": ...} with it. Both
    // must end at one shared Picture, whose key carries the extension.
    EXPECT_EQ(p->picture, p->icon);
    EXPECT_EQ(p->picture->key, "_pics\\star.svg");
    EXPECT_NE(p->picture->svg.find("<circle"), std::string::npos);
    ASSERT_EQ(p->onClick.size(), 2u);
    // The first call goes to "b" and the second to "a", so each counter must stand at exactly 1;
    // calls that both reached one object would show as 2 and 0.
    EXPECT_TRUE(p->onClick[0].invoke());
    EXPECT_TRUE(p->onClick[1].invoke());
    EXPECT_EQ(q->clicks, 1);
    EXPECT_EQ(p->clicks, 1);
    // The component on "b" is switched off in the file but still created and still reachable by
    // reference. Its null target reads as an empty reference.
    EXPECT_FALSE(q->enabled());
    EXPECT_FALSE(q->target);
}

// Covers the short forms and the defaults: the first root is a plain object, the second a canvas
// holding a widget, and the third an empty entry.
TEST_F(SceneLoaderTest, ObjectsGetNameTagActiveTransformRectAndChildren) {
    auto roots = scene(R"({"objects": [
      {"id": "plain", "tag": "Prop", "active": false,
       "transform": {"position": [1, 2, 3], "rotation": 90, "scale": 2}},
      {"name": "Canvas", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}, "children": [
        {"name": "Button", "transform": {"position": [0, 0, -1], "rotation": [0, 180, 0], "scale": [2, 3]},
         "rect": {"pivot": [0, 1], "anchoredPosition": [10, 20], "sizeDelta": [300, 80]}}
      ]},
      {}
    ]})");
    ASSERT_EQ(roots.size(), 3u);
    Object& plain = *roots[0];
    // The entry has an id but no name, and the id serves as the name.
    EXPECT_EQ(plain.name(), "plain");
    EXPECT_EQ(plain.tag(), "Prop");
    EXPECT_FALSE(plain.activeSelf());
    EXPECT_EQ(plain.localPosition(), (Vec3{1, 2, 3}));
    // A single number is a turn about z, so 90 equals the Euler angles (0, 0, 90).
    EXPECT_EQ(plain.localRotation(), Quat::fromEuler({0, 0, 90}));
    // A single number scales all three axes, unlike the pair given for the button below, which
    // leaves z at 1.
    EXPECT_EQ(plain.localScale(), (Vec3{2, 2, 2}));
    EXPECT_FALSE(plain.isWidget());

    Object* button = child(roots[1].get(), "Button");
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->parent(), roots[1].get());
    ASSERT_TRUE(button->isWidget());
    const WidgetRect& r = *button->widget();
    EXPECT_EQ(r.pivot, (Vec2{0, 1}));
    // The button's "rect" gives no anchors, so the default at the middle of the parent, 0.5 on
    // both axes, must remain.
    EXPECT_EQ(r.anchorMin, (Vec2{0.5f, 0.5f}));
    EXPECT_EQ(r.anchoredPosition, (Vec2{10, 20}));
    EXPECT_EQ(r.sizeDelta, (Vec2{300, 80}));
    // For a widget x and y come from anchoredPosition, and only the depth is taken from the
    // transform. A position with x and y of its own is refused, as the "widget position" case
    // further down checks.
    EXPECT_FLOAT_EQ(button->localPosition().z, -1);
    EXPECT_EQ(button->localRotation(), Quat::fromEuler({0, 180, 0}));
    EXPECT_EQ(button->localScale(), (Vec3{2, 3, 1}));
    EXPECT_EQ(roots[1]->widget()->anchorMax, (Vec2{1, 1}));
    // An empty entry is valid and gets both a default name and a default tag.
    EXPECT_EQ(roots[2]->name(), "Object");
    EXPECT_EQ(roots[2]->tag(), "Untagged");
}

// The root refers to its own child through an object reference, a component reference and a click
// handler, and to another template through "prefab". Copying must redirect the first three and
// leave the last alone.
TEST_F(SceneLoaderTest, TemplateCopyPointsIntoItselfAndKeepsOutsideReferences) {
    auto loaded = loader.parseTemplate(R"({"objects": [
      {"id": "root", "name": "Root", "components": [{"type": "Probe", "fields": {
        "target": {"ref": "child"}, "peer": {"ref": "child"}, "prefab": {"template": "_quests\\eng\\02_plain"},
        "onClick": [{"object": {"ref": "child"}, "component": "Probe", "handler": "Click"}]}}],
       "children": [{"id": "child", "name": "Child", "components": [{"type": "Probe"}]}]}
    ]})", "copy.json");
    ASSERT_TRUE(loaded.ok()) << loaded.error;
    const Template& tpl = *loaded.value;
    Object* tplChild = tpl.root->child(0);

    World world;
    Object* copy = world.instantiate(*tpl.root);
    Object* copyChild = copy->child(0);
    auto* probe = copy->get<Probe>();
    EXPECT_EQ(probe->target.get(), copyChild);
    EXPECT_EQ(probe->peer.get(), copyChild->get<Probe>());
    // The other template's root is not part of what is copied, so the copy still points at that
    // shared root.
    EXPECT_EQ(probe->prefab.get(), store.load<Template>("_quests\\eng\\02_plain")->root.get());
    ASSERT_EQ(probe->onClick.size(), 1u);
    EXPECT_TRUE(probe->onClick[0].invoke());
    // The click must land on the copy's child. A handler that still pointed into the template
    // would raise the counter there, and every later copy would be affected.
    EXPECT_EQ(copyChild->get<Probe>()->clicks, 1);
    EXPECT_EQ(tplChild->get<Probe>()->clicks, 0);
    // Copying must not have changed the template's own references either.
    EXPECT_EQ(tpl.root->get<Probe>()->target.get(), tplChild);
}

// The English and the German quest are built from the same base file, so besides the values this
// checks that overrides in one variant do not show up in the other.
TEST_F(SceneLoaderTest, LanguageVariantsShareOneBase) {
    auto eng = store.loadAll<Template>("_quests\\eng");
    auto ger = store.loadAll<Template>("_quests\\ger");
    ASSERT_EQ(eng.size(), 2u);
    ASSERT_EQ(ger.size(), 1u);
    // Keys are reported with their extension although the folder was asked for without one, and
    // 01_memory comes before 02_plain, which the indexing below depends on.
    EXPECT_EQ(eng[0]->key, "_quests\\eng\\01_memory.json");
    EXPECT_EQ(eng[1]->root->name(), "PlainQuest");

    Object& e = *eng[0]->root;
    Object& g = *ger[0]->root;
    EXPECT_EQ(child(&e, "Title")->get<Label>()->text, "Find the pairs");
    EXPECT_EQ(child(&g, "Title")->get<Label>()->text, "Finde die Paare");
    EXPECT_FALSE(child(&g, "Title")->get<Label>()->enabled());
    EXPECT_TRUE(child(&e, "Title")->get<Label>()->enabled());
    EXPECT_TRUE(child(&e, "Hint")->activeSelf());
    EXPECT_FALSE(child(&g, "Hint")->activeSelf());
    // Only the parts of the transform that the override gives change.
    EXPECT_EQ(child(&g, "Hint")->localPosition(), (Vec3{1, 2, 0}));
    // The scale comes from the base and must survive an override that touches another part of the
    // transform.
    EXPECT_EQ(child(&g, "Hint")->localScale(), (Vec3{2, 2, 2}));
    EXPECT_EQ(g.tag(), "GameSceneCanvas");

    // Base fields stay unless overridden; base references point into this file's objects.
    auto* probe = g.get<Probe>();
    EXPECT_EQ(probe->label, "base");
    EXPECT_EQ(probe->count, 5);
    // Both variants inherit this reference from the base, yet each must reach the Title in its own
    // tree; the last line of this block checks the same for the English one.
    EXPECT_EQ(probe->target.get(), child(&g, "Title"));
    ASSERT_EQ(probe->onClick.size(), 1u);
    EXPECT_EQ(probe->onClick[0].target.get(), &g);
    // The count of 5 belongs to the German variant, so the English one keeps the default of 0.
    EXPECT_EQ(e.get<Probe>()->count, 0);
    EXPECT_EQ(e.get<Probe>()->target.get(), child(&e, "Title"));

    // Added by the variant: a child, and a component (found by path) that refers to it.
    Object* extra = child(&g, "Extra");
    ASSERT_NE(extra, nullptr);
    EXPECT_EQ(extra->parent(), &g);
    EXPECT_EQ(child(&e, "Extra"), nullptr);
    Object* card = child(&g, "Card");
    ASSERT_NE(card->get<Probe>(), nullptr);
    EXPECT_EQ(card->get<Probe>()->target.get(), extra);
    // Card itself comes from the base, so a component added to it for one variant must not appear
    // on the other's Card.
    EXPECT_EQ(child(&e, "Card")->get<Probe>(), nullptr);
}

// Goes through a file on disk, since a base is found by its key in the store. The three roots come
// in a fixed order, with the added text checked on the first and the title on a descendant of the
// second.
TEST_F(SceneLoaderTest, SceneWithBaseAndOverrides) {
    auto loaded = loader.loadScene("_scenes\\story_eng");
    ASSERT_TRUE(loaded.ok()) << loaded.error;
    ASSERT_EQ(loaded.value.size(), 3u);
    EXPECT_EQ(loaded.value[0]->name(), "FlipPagesBook");
    EXPECT_EQ(loaded.value[0]->get<Label>()->text, "eng");
    EXPECT_EQ(child(loaded.value[1].get(), "Title")->get<Label>()->text, "Once upon a time");
}

// The two files name each other as base. Without the check the loader would follow them forever;
// instead the error sits at "/base" and spells out the whole chain, ending with the file it began
// with.
TEST_F(SceneLoaderTest, CycleOfBasesIsRefused) {
    auto loaded = loader.loadScene("_cycle\\a");
    ASSERT_FALSE(loaded.ok());
    EXPECT_TRUE(loaded.value.empty());
    EXPECT_NE(loaded.error.find("/base"), std::string::npos) << loaded.error;
    EXPECT_NE(loaded.error.find("cycle (a.json -> b.json -> a.json)"), std::string::npos) << loaded.error;
}

// One refused text. The field what labels the case when a check fails, and each string of
// inMessage must occur somewhere in the error.
struct BadInput {
    const char* what;
    std::string text;
    std::vector<std::string> inMessage;  // besides the file name
};

// Builds objects that each hold the next as their only child. For depth 1 the result is
// {"objects": [{"children": []}]}: one opening and one closing per level, then the closing of the
// outer list.
std::string nested(int depth) {
    std::string s = R"({"objects": [)";
    for (int i = 0; i < depth; ++i) s += R"({"children": [)";
    for (int i = 0; i < depth; ++i) s += "]}";
    return s + "]}";
}

TEST_F(SceneLoaderTest, BadContentIsRefusedWithFilePathAndName) {
    const std::string probeAt = "/objects/0/components/0";
    // Places are JSON pointers, in which a slash inside a key is written ~1, so the override
    // "/A/B" is reported at /overrides/~1A~1B. In the first case column 14 is the stray closing
    // brace. The two large numbers fail at different stages: 1e20 is a valid JSON number that does
    // not fit an int, while 1e999 already overflows in the JSON parser and so has no field path.
    // Of two equal ids the second is reported, with the place of the first in the message.
    const std::vector<BadInput> cases = {
        {"bad JSON", R"({"objects": [})", {"bad JSON", "line 1, column 14"}},
        {"not a table", R"([1, 2])", {": /:", "an array"}},
        {"unknown top key", R"({"object": []})", {"/object", "did you mean \"objects\"?"}},
        {"unknown object key", R"({"objects": [{"componets": []}]})", {"/objects/0/componets", "\"componets\""}},
        {"duplicate key", R"({"objects": [{"name": "a", "children": [[], {}]},
                                           {"components": [{"type": "Probe", "fields": {"count": 1, "count": 2}}]}]})",
         {"/objects/1/components/0/fields:", "\"count\" appears twice"}},
        {"unknown component", R"({"objects": [{"components": [{"type": "Probee"}]}]})",
         {probeAt + "/type", "\"Probee\"", "did you mean \"Probe\"?"}},
        {"component without type", R"({"objects": [{"components": [{"fields": {}}]}]})", {probeAt + ":", "\"type\""}},
        {"abstract component", R"({"objects": [{"components": [{"type": "AbstractPart"}]}]})",
         {probeAt + "/type", "\"AbstractPart\"", "abstract"}},
        {"unknown field", R"({"objects": [{"components": [{"type": "Probe", "fields": {"cuont": 1}}]}]})",
         {probeAt + "/fields/cuont", "\"cuont\"", "did you mean \"count\"?"}},
        {"wrong type", R"({"objects": [{"components": [{"type": "Probe", "fields": {"count": "three"}}]}]})",
         {probeAt + "/fields/count", "\"count\"", "the text \"three\""}},
        {"not a whole number", R"({"objects": [{"components": [{"type": "Probe", "fields": {"count": 1.5}}]}]})",
         {probeAt + "/fields/count", "whole number"}},
        {"number out of range", R"({"objects": [{"components": [{"type": "Probe", "fields": {"count": 1e20}}]}]})",
         {probeAt + "/fields/count", "out of range"}},
        {"number too large", R"({"objects": [{"components": [{"type": "Probe", "fields": {"speed": 1e999}}]}]})",
         {"bad JSON", "number overflow"}},
        {"wrong element", R"({"objects": [{"components": [{"type": "Probe", "fields": {"numbers": [1, "x"]}}]}]})",
         {probeAt + "/fields/numbers/1", "\"numbers\""}},
        {"reference to nothing",
         R"({"objects": [{"components": [{"type": "Probe", "fields": {"target": {"ref": "nobody"}}}]}]})",
         {probeAt + "/fields/target/ref", "\"nobody\""}},
        {"reference without ref", R"({"objects": [{"components": [{"type": "Probe", "fields": {"target": "b"}}]}]})",
         {probeAt + "/fields/target", "{\"ref\": id}"}},
        {"referenced object lacks the component",
         R"({"objects": [{"components": [{"type": "Probe", "fields": {"peer": {"ref": "b"}}}]}, {"id": "b"}]})",
         {probeAt + "/fields/peer", "\"peer\"", "the reference is to \"b\""}},
        {"unknown handler", R"({"objects": [{"id": "a", "components": [{"type": "Probe", "fields": {"onClick": [
             {"object": {"ref": "a"}, "component": "Probe", "handler": "Clack"}]}}]}]})",
         {probeAt + "/fields/onClick/0", "\"Clack\""}},
        {"handler target lacks the component",
         R"({"objects": [{"components": [{"type": "Probe", "fields": {"onClick": [
             {"object": {"ref": "plain"}, "component": "Probe", "handler": "Click"}]}}]}, {"id": "plain"}]})",
         {probeAt + "/fields/onClick/0", "\"plain\""}},
        {"missing asset",
         R"({"objects": [{"components": [{"type": "Probe", "fields": {"picture": "_pics\\nothing"}}]}]})",
         {probeAt + "/fields/picture", "_pics\\nothing"}},
        {"missing template",
         R"({"objects": [{"components": [{"type": "Probe", "fields": {"prefab": {"template": "_none\\x"}}}]}]})",
         {probeAt + "/fields/prefab/template", "_none\\x"}},
        {"duplicate id", R"({"objects": [{"id": "a"}, {"children": [{"id": "a"}]}]})",
         {"/objects/1/children/0/id", "\"a\"", "twice", "also at bad.json /objects/0/id)"}},
        {"wrong field in an override",
         R"({"objects": [{"id": "a", "components": [{"type": "Probe"}]}], "overrides": {"a": {"fields": {"Probe": {"count": "x"}}}}})",
         {"/overrides/a/fields/Probe/count", "the text \"x\""}},
        {"widget position", R"({"objects": [{"rect": {}, "transform": {"position": [1, 2]}}]})",
         {"/objects/0/transform/position", "anchoredPosition"}},
        {"short rotation", R"({"objects": [{"transform": {"rotation": [1, 2]}}]})",
         {"/objects/0/transform/rotation", "the rotation"}},
        {"missing base", R"({"base": "_bases\\none"})", {"/base", "_bases\\none"}},
        {"override of nothing", R"({"objects": [{"id": "a"}], "overrides": {"ghost": {"active": false}}})",
         {"/overrides/ghost", "\"ghost\""}},
        {"override path to nothing", R"({"objects": [{"name": "A"}], "overrides": {"/A/B": {"active": false}}})",
         {"/overrides/~1A~1B", "\"/A/B\""}},
        {"override of a missing component",
         R"({"objects": [{"id": "a"}], "overrides": {"a": {"fields": {"Label": {"text": "x"}}}}})",
         {"/overrides/a/fields/Label", "\"Label\""}},
        {"nested too deep", nested(200), {"/children/0", "nested more than 128"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Cleared for each case, so that the last line checked below cannot be left over from the
        // one before.
        capture.clear();
        auto loaded = loader.parseScene(c.text, "bad.json");
        ASSERT_FALSE(loaded.ok());
        EXPECT_TRUE(loaded.value.empty());
        // A search from the back limited to position 0 succeeds only if the message starts with
        // the file name.
        EXPECT_EQ(loaded.error.rfind("bad.json: ", 0), 0u) << loaded.error;
        for (const auto& part : c.inMessage) EXPECT_NE(loaded.error.find(part), std::string::npos) << loaded.error;
        ASSERT_FALSE(capture.lines().empty());
        EXPECT_TRUE(capture.lines().back().isError);
        // The caller and the log must get the same text, and it must be the last line logged.
        EXPECT_EQ(capture.lines().back().text, loaded.error);
    }
}

// An instance is made from a single root, so a template with two is refused even though a scene
// may have many.
TEST_F(SceneLoaderTest, TemplateNeedsOneRootAndABrokenOneIsLeftOutOfItsFolder) {
    auto two = loader.parseTemplate(R"({"objects": [{}, {}]})", "two.json");
    ASSERT_FALSE(two.ok());
    EXPECT_NE(two.error.find("two.json: /objects: a template has exactly one root object, found 2"), std::string::npos);

    // A broken template in a folder: logged with its file, the others load.
    EXPECT_EQ(store.load<Template>("_scenes\\broken"), nullptr);
    bool named = false;
    // One and the same line must name both the file and the component; two lines with one part
    // each would not help whoever has to find the mistake. Other lines in the log do no harm.
    for (const auto& l : capture.lines())
        named |= l.isError && l.text.find("broken.json") != std::string::npos &&
                 l.text.find("\"NoSuchComponent\"") != std::string::npos;
    EXPECT_TRUE(named);
}

// Each object's name and component count, children in brackets.
std::string shape(const Object& o) {
    // A root with one component and a child with one gives "Root:1[Child:1 ]". The blank after
    // each child keeps neighbours apart.
    std::string s = fmt::format("{}:{}", o.name(), o.components().size());
    if (o.children().empty()) return s;
    s += "[";
    for (const auto& c : o.children()) s += shape(*c) + " ";
    return s + "]";
}

// Templates parsed ahead on the prefetching thread load as they would have, bases and
// refusals included.
TEST_F(SceneLoaderTest, TemplatesParsedAheadLoadAsTheyWouldHave) {
    // The second store never prefetches and serves as the measure. Its pictures are left empty,
    // which does not matter because shape() looks only at names and component counts.
    ResourceStore plain{{data}};
    SceneLoader plainLoader{plain};
    plain.registerLoader<Picture>({".svg"}, [](const std::filesystem::path&) { return std::make_shared<Picture>(); });
    std::vector<std::string> keys = store.keysIn(typeid(Template), "_quests\\eng");
    ASSERT_FALSE(keys.empty());
    keys.push_back("_scenes\\story_eng");  // built on a base
    keys.push_back("_scenes\\broken");
    // All keys are requested before the first load, so the loads below may meet files that are
    // parsed, being parsed or still queued; the outcome must be the same in each case.
    for (const auto& key : keys) store.prefetch(typeid(Template), key);
    for (const auto& key : keys) {
        SCOPED_TRACE(key);
        const auto ahead = store.load<Template>(key);
        const auto asBefore = plain.load<Template>(key);
        // For the broken scene both sides must be null, which is why the shapes are compared only
        // when there is something to compare.
        ASSERT_EQ(ahead != nullptr, asBefore != nullptr);
        if (ahead) {
            EXPECT_EQ(shape(*ahead->root), shape(*asBefore->root));
        }
    }
    size_t refusals = 0;
    for (const auto& l : capture.lines()) refusals += l.isError && l.text.find("\"NoSuchComponent\"") != std::string::npos;
    // The broken file is loaded once from each store and both write to the same capture, so 2
    // means that parsing ahead neither swallowed the refusal nor logged it a second time.
    EXPECT_EQ(refusals, 2u);
}

}  // namespace
}  // namespace pb::test
