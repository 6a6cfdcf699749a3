#include "Core/Model/ViewModels/ModelInfo.h"

#include "Utils/Model/CoreUtils/Text/StringTable.h"

#include <utility>

ModelInfo::ModelInfo(std::uint32_t descriptionId, InternationalString fileExtension, std::int32_t id,
                     std::int32_t sortOrder)
    : m_description(descriptionId == 0 ? InternationalString()
                                       : loadStringFromResourceId(static_cast<std::int32_t>(descriptionId))),
      m_fileExtension(std::move(fileExtension)),
      m_id(id),
      m_sortOrder(sortOrder) {}

ModelInfo::~ModelInfo() = default;
