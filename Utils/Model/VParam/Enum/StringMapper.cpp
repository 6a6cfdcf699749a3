#include "Utils/Model/VParam/Enum/StringMapper.h"

#include "Utils/Model/VParam/CharValidator.h"
#include "Utils/Model/VParam/Enum/StringMapperIterator.h"

StringMapper::~StringMapper() = default;

std::unique_ptr<CharValidator> StringMapper::createValidator() const { return nullptr; }

std::shared_ptr<StringMapper::StringList> StringMapper::getAllStrings() const {
    auto strings = std::make_shared<StringList>();
    const StringMapperIterator walker(*this, getMin());
    const StringMapperIterator end = walker.end();
    for (StringMapperIterator it = walker.begin(); it != end; ++it) {
        strings->push_back(*it);
    }
    return strings;
}

std::int64_t StringMapper::nextNonEmpty(std::int64_t value, std::int64_t end) const {
    do {
        ++value;
    } while (value < end && isEmpty(static_cast<std::int32_t>(value)));
    return value;
}

std::int64_t StringMapper::previousNonEmpty(std::int64_t value, std::int64_t stop) const {
    do {
        --value;
    } while (value > stop && isEmpty(static_cast<std::int32_t>(value)));
    return value;
}
