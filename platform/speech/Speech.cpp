#include "platform/speech/Speech.h"

#include <espeak-ng/speak_lib.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <mutex>
#include <string>
#include <system_error>

#include "platform/core/LateLibrary.h"
#include "platform/log/Log.h"

namespace pb {

namespace {

// Loaded when the first name is spoken rather than with the program, with what it brings
// (about 1 ms of the start).
#define PB_SPEECH_FUNCTIONS(F)                                                                           \
    F(espeak_Initialize) F(espeak_SetSynthCallback) F(espeak_ListVoices) F(espeak_SetVoiceByName) \
    F(espeak_SetParameter) F(espeak_Synth) F(espeak_Synchronize)
PB_LATE_FUNCTIONS(SpeechLibrary, PB_SPEECH_FUNCTIONS)

const SpeechLibrary* espeak = nullptr;  // once started

std::mutex library;          // held for every call into espeak-ng
int sampleRate = 0;          // after the first start: the library's rate, or -1 when it failed
std::vector<int16_t>* sink;  // where the synthesis callback puts its samples (under the lock)

// Below this a sample counts as the silence around the speech (about -50 dB).
constexpr int kSilence = 100;

int collect(short* wav, int count, espeak_EVENT*) {
    if (wav && count > 0 && sink) sink->insert(sink->end(), wav, wav + count);
    return 0;
}

bool started() {
    if (sampleRate == 0) {
        static const SpeechLibrary loaded = SpeechLibrary::load("espeak-ng", {"libespeak-ng.so.1", "libespeak-ng.so"});
        if (!loaded.loaded()) {
            sampleRate = -1;
            log::error("the speech library is not there ({}); names are not spoken", loaded.error);
            return false;
        }
        sampleRate = loaded.espeak_Initialize(AUDIO_OUTPUT_SYNCHRONOUS, 0, nullptr, espeakINITIALIZE_DONT_EXIT);
        if (sampleRate <= 0) {
            sampleRate = -1;
            log::error("the speech library did not start (is espeak-ng-data installed?); names are not spoken");
        } else {
            loaded.espeak_SetSynthCallback(collect);
            espeak = &loaded;
        }
    }
    return sampleRate > 0;
}

// The library's own lookup by name wants a file name ("en", not "en-gb") and its lookup by
// language falls back to any near match ("no-such-voice" finds Norwegian): choose the voice
// that lists exactly this language, as the command-line program does. Listing the voices
// reads every voice file the library has (3 ms, 17 ms the first time), so it is done once:
// each language's first voice in the list's order.
const std::map<std::string, std::string, std::less<>>& voiceForLanguage() {
    static const auto voices = [] {
        std::map<std::string, std::string, std::less<>> out;
        for (const espeak_VOICE** v = espeak->espeak_ListVoices(nullptr); v && *v; ++v) {
            // The languages field: a priority byte, a name and its terminating zero, again and again.
            for (const char* l = (*v)->languages; l && *l; l += std::strlen(l + 1) + 2)
                if ((*v)->identifier) out.emplace(l + 1, (*v)->identifier);
        }
        return out;
    }();
    return voices;
}

bool chooseVoice(std::string_view language) {
    const auto& voices = voiceForLanguage();
    const auto it = voices.find(language);
    return it != voices.end() && espeak->espeak_SetVoiceByName(it->second.c_str()) == EE_OK;
}

// Keeps a little of the quiet on each side, so that a soft first or last sound is not cut.
void trimSilence(std::vector<int16_t>& s, int rate) {
    const auto loud = [](int16_t v) { return std::abs(int(v)) > kSilence; };
    const auto margin = std::ptrdiff_t(rate / 50);
    const auto end = std::find_if(s.rbegin(), s.rend(), loud).base();
    const auto begin = std::find_if(s.begin(), end, loud);
    if (begin == end) return s.clear();
    const auto keepEnd = std::min(end - s.begin() + margin, std::ptrdiff_t(s.size()));
    const auto keepBegin = std::max(begin - s.begin() - margin, std::ptrdiff_t(0));
    s.erase(s.begin() + keepEnd, s.end());
    s.erase(s.begin(), s.begin() + keepBegin);
}

void put16(std::ofstream& out, uint16_t v) {
    const char b[2] = {char(v & 0xff), char(v >> 8)};
    out.write(b, 2);
}
void put32(std::ofstream& out, uint32_t v) {
    put16(out, uint16_t(v & 0xffff));
    put16(out, uint16_t(v >> 16));
}

}  // namespace

std::optional<Speech> speak(std::string_view text, std::string_view voice, int wordsPerMinute) {
    if (text.empty()) return std::nullopt;
    std::lock_guard lock(library);
    if (!started()) return std::nullopt;
    if (!chooseVoice(voice)) {
        log::error("the speech library has no voice \"{}\"", voice);
        return std::nullopt;
    }
    if (wordsPerMinute > 0) espeak->espeak_SetParameter(espeakRATE, wordsPerMinute, 0);
    Speech speech;
    speech.sampleRate = sampleRate;
    sink = &speech.samples;
    const std::string z(text);
    const espeak_ERROR e = espeak->espeak_Synth(z.c_str(), z.size() + 1, 0, POS_CHARACTER, 0, espeakCHARS_UTF8, nullptr, nullptr);
    espeak->espeak_Synchronize();
    sink = nullptr;
    if (e != EE_OK) {
        log::error("the speech library could not speak a text of {} bytes (error {})", z.size(), int(e));
        return std::nullopt;
    }
    trimSilence(speech.samples, speech.sampleRate);
    if (speech.samples.empty()) return std::nullopt;
    return speech;
}

bool writeWav(const Speech& speech, const std::filesystem::path& file) {
    std::string hidden = file.filename().string();
    hidden.insert(hidden.begin(), '.');
    hidden += ".work";
    const auto work = file.parent_path() / hidden;
    const auto bytes = uint32_t(speech.samples.size() * 2);
    {
        std::ofstream out(work, std::ios::binary | std::ios::trunc);
        if (!out) return false;
        out.write("RIFF", 4);
        put32(out, 36 + bytes);
        out.write("WAVEfmt ", 8);
        put32(out, 16);
        put16(out, 1);  // PCM
        put16(out, 1);  // mono
        put32(out, uint32_t(speech.sampleRate));
        put32(out, uint32_t(speech.sampleRate) * 2);
        put16(out, 2);
        put16(out, 16);
        out.write("data", 4);
        put32(out, bytes);
        for (const int16_t v : speech.samples) put16(out, uint16_t(v));
        out.close();
        if (!out) {
            std::error_code ec;
            std::filesystem::remove(work, ec);
            return false;
        }
    }
    std::error_code ec;
    std::filesystem::rename(work, file, ec);
    if (!ec) return true;
    std::filesystem::remove(work, ec);
    return false;
}

}  // namespace pb
