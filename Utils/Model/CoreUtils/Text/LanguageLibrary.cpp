#include "Utils/Model/CoreUtils/Text/LanguageLibrary.h"

#include "Utils/Model/CoreUtils/Text/CodePageConversion.h"

#include <mutex>

namespace {

struct AppliedLanguage {
    std::mutex lock;
    std::shared_ptr<const LanguageLibrary> library;
};

AppliedLanguage& applied() {
    static auto* instance = new AppliedLanguage;  // never destroyed, like the table registry
    return *instance;
}

}  // namespace

void applyLanguageLibrary(std::shared_ptr<const LanguageLibrary> library) {
    AppliedLanguage& state = applied();
    std::lock_guard<std::mutex> guard(state.lock);
    if (state.library != nullptr) {
        unregisterStringTableProvider(state.library.get());
    }
    state.library = std::move(library);
    if (state.library != nullptr) {
        registerStringTableProvider(state.library);
        setCurrentCodePage(state.library->getCodePage());
    }
}

std::shared_ptr<const LanguageLibrary> getAppliedLanguageLibrary() {
    AppliedLanguage& state = applied();
    std::lock_guard<std::mutex> guard(state.lock);
    return state.library;
}
