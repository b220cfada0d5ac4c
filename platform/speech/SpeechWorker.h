// SpeechWorker: a thread of its own for speaking at run time, so that the frame loop never
// waits for the speech library. Jobs run one after another in the order they were posted; a
// job is a plain function (typically: speak() some texts and writeWav() them somewhere).
//
// The thread starts with the first job. The destructor lets the posted jobs finish (they are
// a few milliseconds each) so that nothing asked for is lost when the program ends.
#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace pb {

class SpeechWorker {
public:
    SpeechWorker() = default;
    ~SpeechWorker();
    SpeechWorker(const SpeechWorker&) = delete;
    SpeechWorker& operator=(const SpeechWorker&) = delete;

    void post(std::function<void()> job);
    // Blocks until every job posted so far has run (tests, benchmarks, the end of a run).
    void wait();

private:
    void run();

    std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<std::function<void()>> jobs_;
    bool busy_ = false;
    bool stopping_ = false;
    std::thread thread_;
};

}  // namespace pb
