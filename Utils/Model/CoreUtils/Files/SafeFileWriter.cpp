#include "Utils/Model/CoreUtils/Files/SafeFileWriter.h"

#include "Utils/Model/CoreUtils/Files/NativePath.h"

SafeFileWriter::SafeFileWriter(const InternationalString& path, const Options& options)
    : m_file(toNativePath(path), options) {}

bool SafeFileWriter::saveFile(const InternationalString& path, std::string_view bytes, int* pError) {
    return saveFile(path, bytes, Options{}, pError);
}

bool SafeFileWriter::saveFile(const InternationalString& path, std::string_view bytes, const Options& options,
                              int* pError) {
    SafeFileWriter writer(path, options);
    const bool saved = writer.write(bytes) && writer.commit();
    if (pError != nullptr) {
        *pError = writer.getError();
    }
    return saved;
}
