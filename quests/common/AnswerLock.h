// AnswerLock: the answer buttons of one example act as one. While an answer sequence of any of
// them runs, taps on all of them are ignored, and once one of them has been answered right they
// stay closed, so quick repeated taps can neither count an example twice, skip the next one,
// nor talk over the first answer.
//
// The example is the object returned by exampleRoot() (the button's parent unless a quest says
// otherwise); every AnswerLock below it belongs to it. Without one, a button is its own example.
#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace pb {
class Object;
}

class AnswerLock : public pb::Component {
public:
    // Released when the answer sequence that claimed the example ends, however it ends.
    class Hold {
    public:
        explicit Hold(AnswerLock& lock) : lock_(&lock) { lock.busy_ = true; }
        Hold(Hold&& o) noexcept : lock_(o.lock_) { o.lock_ = nullptr; }
        Hold& operator=(Hold&&) = delete;
        ~Hold() {
            if (lock_) lock_->busy_ = false;
        }

    private:
        AnswerLock* lock_;
    };

protected:
    virtual const pb::Object* exampleRoot() const;

    // Claims this button's example for one answer; false while another answer of it runs or
    // once it has been answered right. The answer sequence then keeps a Hold while it runs.
    bool claimExample(bool right);
    bool exampleAnswered() const;

    // The example among `examples` that holds this button, if any.
    const pb::Object* exampleAmong(const std::vector<pb::Ref<pb::Object>>& examples) const;

private:
    std::vector<const AnswerLock*> exampleLocks() const;

    bool busy_ = false;
    bool answered_ = false;
};
