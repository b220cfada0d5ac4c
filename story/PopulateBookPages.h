// PopulateBookPages: fills a book's pages. When created it gives each page object its picture;
// its handlers load the English Little Mermaid's in-game page templates and put them in place
// of the story controller's page templates, element by element.
#pragma once

#include <memory>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/Picture.h"

namespace pb {
class Object;
struct Template;
}  // namespace pb

class PopulateBookPages : public pb::Component {
public:
    static constexpr const char* kPageFolder = "_InGameScenesPrefabs - LM - eng";

    std::vector<pb::Ref<pb::Object>> pageObjects;
    std::vector<std::shared_ptr<pb::Picture>> pageImages;
    pb::Ref<pb::Object> fc;
    std::vector<std::shared_ptr<pb::Template>> sceneToPopulate;

    void onCreated() override;

    void loadPrefabs();
    // The controller's list keeps its length; an empty place here leaves that page as it was.
    void PopulateStoryScenes();
};
