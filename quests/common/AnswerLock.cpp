/*
 * Whether an example is open is worked out afresh on each claim by walking its subtree, so no list
 * of buttons has to be kept. A claim reads the flags of all the locks found but writes only the
 * claimant's own, and the Hold made by the answer sequence raises the busy flag.
 */
#include "quests/common/AnswerLock.h"

#include "platform/core/Object.h"

namespace {

void collectLocks(const pb::Object& o, std::vector<const AnswerLock*>& out) {
    for (const AnswerLock* lock : o.getAll<AnswerLock>()) out.push_back(lock);
    for (const auto& child : o.children()) collectLocks(*child, out);
}

}  // namespace

const pb::Object* AnswerLock::exampleRoot() const { return object().parent(); }

std::vector<const AnswerLock*> AnswerLock::exampleLocks() const {
    std::vector<const AnswerLock*> out;
    if (const pb::Object* example = exampleRoot()) collectLocks(*example, out);
    if (out.empty()) out.push_back(this);
    return out;
}

bool AnswerLock::claimExample(bool right) {
    for (const AnswerLock* lock : exampleLocks())
        if (lock->busy_ || lock->answered_) return false;
    answered_ = right;
    return true;
}

bool AnswerLock::exampleAnswered() const {
    for (const AnswerLock* lock : exampleLocks())
        if (lock->answered_) return true;
    return false;
}

const pb::Object* AnswerLock::exampleAmong(const std::vector<pb::Ref<pb::Object>>& examples) const {
    // The order of the list decides, not nesting: the first listed object that is this button or
    // an ancestor of it wins.
    for (const auto& ref : examples)
        for (const pb::Object* o = &object(); o; o = o->parent())
            if (o == ref.get()) return o;
    return nullptr;
}
