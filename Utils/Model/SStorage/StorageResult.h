#pragma once

#include <cstdint>

// Result codes of the structured-storage operations: 32-bit values in the Windows
// HRESULT form (negative on failure), so that callers and stored logs keep their meaning.
using HRESULT = std::int32_t;

constexpr HRESULT makeStorageResult(std::uint32_t code) {
    return static_cast<HRESULT>(code);
}

inline constexpr HRESULT S_OK = 0;
inline constexpr HRESULT S_FALSE = 1;
inline constexpr HRESULT E_FAIL = makeStorageResult(0x80004005U);
inline constexpr HRESULT E_OUTOFMEMORY = makeStorageResult(0x8007000EU);
inline constexpr HRESULT STG_E_INVALIDFUNCTION = makeStorageResult(0x80030001U);
inline constexpr HRESULT STG_E_FILENOTFOUND = makeStorageResult(0x80030002U);
inline constexpr HRESULT STG_E_PATHNOTFOUND = makeStorageResult(0x80030003U);
inline constexpr HRESULT STG_E_ACCESSDENIED = makeStorageResult(0x80030005U);
inline constexpr HRESULT STG_E_INSUFFICIENTMEMORY = makeStorageResult(0x80030008U);
inline constexpr HRESULT STG_E_INVALIDPOINTER = makeStorageResult(0x80030009U);
inline constexpr HRESULT STG_E_WRITEFAULT = makeStorageResult(0x8003001DU);
inline constexpr HRESULT STG_E_READFAULT = makeStorageResult(0x8003001EU);
inline constexpr HRESULT STG_E_SHAREVIOLATION = makeStorageResult(0x80030020U);
inline constexpr HRESULT STG_E_LOCKVIOLATION = makeStorageResult(0x80030021U);
inline constexpr HRESULT STG_E_FILEALREADYEXISTS = makeStorageResult(0x80030050U);
inline constexpr HRESULT STG_E_INVALIDPARAMETER = makeStorageResult(0x80030057U);
inline constexpr HRESULT STG_E_MEDIUMFULL = makeStorageResult(0x80030070U);
inline constexpr HRESULT STG_E_INVALIDHEADER = makeStorageResult(0x800300FBU);
inline constexpr HRESULT STG_E_INVALIDNAME = makeStorageResult(0x800300FCU);
inline constexpr HRESULT STG_E_DOCFILECORRUPT = makeStorageResult(0x80030109U);
inline constexpr HRESULT STG_E_DOCFILETOOLARGE = makeStorageResult(0x80030111U);

constexpr bool succeeded(HRESULT result) {
    return result >= 0;
}
constexpr bool failed(HRESULT result) {
    return result < 0;
}
