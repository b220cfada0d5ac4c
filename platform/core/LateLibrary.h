// LateLibrary: a shared library loaded the first time something needs it rather than with the
// program, so that what the start does not use (the sound mixer, the speech synthesiser, the
// picture decoders and what each brings along) costs the start nothing: loading a library and
// binding its symbols costs a millisecond or more each on the machines measured. Once loaded it
// stays for the life of the process.
//
// Its functions come as a table, declared with the types of the library's own header:
//
//     #define PB_SPEECH_FUNCTIONS(F) F(espeak_Initialize) F(espeak_Synth)
//     PB_LATE_FUNCTIONS(SpeechFunctions, PB_SPEECH_FUNCTIONS)
//
//     static const SpeechFunctions speech = SpeechFunctions::load("espeak-ng", {"libespeak-ng.so.1"});
//     if (speech.loaded()) speech.espeak_Synth(...);
#pragma once

#include <initializer_list>
#include <string>

namespace pb {

class LateLibrary {
public:
    // Loads the first of `files` that loads; `what` names the library in messages.
    LateLibrary(const std::string& what, std::initializer_list<const char*> files);

    bool loaded() const { return handle_ != nullptr; }
    // Why it did not load, or the first function it lacks.
    const std::string& error() const { return error_; }

    // Points `f` at the function `name`; false, and error() says so, when it is missing.
    template <class F>
    bool bind(F*& f, const char* name) {
        f = reinterpret_cast<F*>(symbol(name));
        return f != nullptr;
    }

private:
    void* symbol(const char* name);

    void* handle_ = nullptr;
    std::string what_;
    std::string error_;
};

}  // namespace pb

#define PB_LATE_POINTER(name) decltype(&::name) name = nullptr;
#define PB_LATE_BIND(name) ok = ok && library.bind(table.name, #name);

// A struct `Table` of one pointer for each function of LIST, and load(), which fills them all
// or none (and says why in `error`).
#define PB_LATE_FUNCTIONS(Table, LIST)                                                         \
    struct Table {                                                                             \
        LIST(PB_LATE_POINTER)                                                                  \
        std::string error;                                                                     \
        bool loaded() const { return error.empty(); }                                          \
        static Table load(const std::string& what, std::initializer_list<const char*> files) { \
            ::pb::LateLibrary library(what, files);                                            \
            Table table;                                                                       \
            bool ok = library.loaded();                                                        \
            LIST(PB_LATE_BIND)                                                                 \
            if (ok) return table;                                                              \
            Table none;                                                                        \
            none.error = library.error();                                                      \
            return none;                                                                       \
        }                                                                                      \
    };
