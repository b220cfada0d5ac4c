// Fading a widget group: from its opacity when the delay ends to the target, ending with it.
#include <gtest/gtest.h>

#include "platform/ui/GroupFade.h"
#include "platform/ui/WidgetGroup.h"
#include "tests/support/Harness.h"

namespace pb {
namespace {

TEST(GroupFade, FadesAfterItsDelayAndEndsWithTheGroup) {
    test::Harness h;
    auto* group = h.world().create("page")->add<WidgetGroup>();
    group->alpha = 0;
    startTween(h.world(), groupAlpha(*group, 1, 1).after(1));
    h.seconds(1);
    EXPECT_NEAR(group->alpha, 0, 1e-4f);
    h.seconds(0.5f);
    EXPECT_NEAR(group->alpha, 0.5f, 1e-4f);
    h.world().destroy(&group->object());
    h.seconds(1);  // the sanitizer build checks that nothing touched the destroyed group
    EXPECT_EQ(h.engine().tweens().running(), 0u);
}

}  // namespace
}  // namespace pb
