#pragma once

#include "Utils/Model/Base/InternationalString.h"

#include <cstdint>

// The description of one kind of document or data model the program can open, save or
// create: its id, its user-visible description, its file extension and its place in
// lists of model kinds.
class ModelInfo {
public:
    virtual ~ModelInfo();

    virtual bool isPersistent() const { return false; }

    const InternationalString& getDescription() const { return m_description; }
    const InternationalString& getFileExtension() const { return m_fileExtension; }
    std::int32_t getId() const { return m_id; }
    std::int32_t getSortOrder() const { return m_sortOrder; }

protected:
    // The description is the text of that string number (empty for 0 or a missing text);
    // the extension goes without its dot.
    ModelInfo(std::uint32_t descriptionId, InternationalString fileExtension, std::int32_t id, std::int32_t sortOrder);
    ModelInfo(const ModelInfo&) = default;
    ModelInfo& operator=(const ModelInfo&) = default;

private:
    InternationalString m_description;
    InternationalString m_fileExtension;
    std::int32_t m_id;
    std::int32_t m_sortOrder;
};
