#include "Utils/Model/Streams/DelegateStream.h"

#include "Utils/Model/Base/VAssert.h"
#include "Utils/Model/Streams/BufferedStream.h"

#include <typeinfo>

DelegateStream::DelegateStream(VStream* delegate, bool owns) {
    changeDelegate(delegate, owns);
}

DelegateStream::DelegateStream(std::unique_ptr<VStream> delegate) {
    changeDelegate(std::move(delegate));
}

DelegateStream::~DelegateStream() = default;

void DelegateStream::changeDelegate(VStream* delegate, bool owns) {
    if (delegate == nullptr) {
        VAssertDoAssertion(u"DelegateStream::changeDelegate", __LINE__, "pDelegateStream != NULL");
        // A stream never runs without storage: an empty buffer of its own stands in.
        auto buffer = std::make_unique<BufferedStream>();
        m_plainBuffer = buffer.get();
        m_ownedDelegate = std::move(buffer);
        m_delegate = m_ownedDelegate.get();
        return;
    }
    if (delegate == m_delegate) {
        // Re-installing the current delegate only changes who owns it.
        if (owns && !m_ownedDelegate) {
            m_ownedDelegate.reset(delegate);
        } else if (!owns && m_ownedDelegate) {
            static_cast<void>(m_ownedDelegate.release());
        }
        return;
    }
    m_ownedDelegate.reset(owns ? delegate : nullptr);
    m_delegate = delegate;
    m_plainBuffer =
        typeid(*delegate) == typeid(BufferedStream) ? static_cast<BufferedStream*>(delegate) : nullptr;
}

void DelegateStream::changeDelegate(std::unique_ptr<VStream> delegate) {
    VStream* raw = delegate.release();
    changeDelegate(raw, true);
}

std::int32_t DelegateStream::getSize() const {
    return m_delegate->getSize();
}

StreamBytesPtr DelegateStream::getData(std::int32_t n, bool remove) {
    return m_delegate->getData(n, remove);
}

const std::uint8_t* DelegateStream::getRawDataPtr() const {
    return m_delegate->getRawDataPtr();
}

void DelegateStream::clear() {
    m_delegate->clear();
}

void DelegateStream::transferFrom(VStream& other, std::int32_t n) {
    transferUsingOwnSlots(other, n);
}

void DelegateStream::appendStream(const VStream& other, std::int32_t n) {
    appendStreamUsingOwnSlots(other, n);
}

void DelegateStream::appendData(const void* bytes, std::uint32_t n) {
    // A plain buffer is called without the virtual dispatch: fields are appended one by one.
    if (m_plainBuffer != nullptr) {
        m_plainBuffer->BufferedStream::appendData(bytes, n);
    } else {
        m_delegate->appendData(bytes, n);
    }
}

void DelegateStream::appendData(const StreamBytes& bytes) {
    // Through this stream's own slot, so that a subclass's override of it applies.
    if (!bytes.empty()) {
        appendData(bytes.data(), static_cast<std::uint32_t>(bytes.size()));
    }
}

void DelegateStream::skipData(std::int32_t n) {
    m_delegate->skipData(n);
}

void DelegateStream::peekData(void* out, std::uint32_t n) const {
    m_delegate->peekData(out, n);
}

void DelegateStream::lock() {
    m_delegate->lock();
}

std::int32_t DelegateStream::clearLock() {
    return m_delegate->clearLock();
}
