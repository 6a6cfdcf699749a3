#include "Utils/Model/Lists/SelectionModel.h"

#include "Utils/Model/Base/VAssert.h"
#include "Utils/Model/CoreUtils/VLogger.h"
#include "Utils/Model/Lists/ListenerIterator.h"
#include "Utils/Model/Lists/ReadableTypeName.h"

#include <algorithm>
#include <memory>
#include <typeinfo>

SelectionModel::~SelectionModel() {
    if (m_listeners.empty()) {
        return;
    }
    static const std::shared_ptr<VLogger> logger = VLogger::getLogger(u"SelectionModel");
    if (logger->isErrorEnabled()) {
        logger->logVARGS(VLogger::Error, u"SelectionModel::~SelectionModel", __LINE__,
                         u"Remaining selection model listener: %s", readableTypeName(typeid(*m_listeners.front())));
    }
    // A copy: each listener is expected to unregister itself from within the callback.
    const Listeners remaining = m_listeners;
    for (SelectionModelListener* pListener : remaining) {
        pListener->onSelectionModelDestroyed(*this);
    }
}

void SelectionModel::notifySelectedItemChanged() {
    if (getSelection() != nullptr) {
        updateListeners();
    }
}

void SelectionModel::addSelectionModelListener(SelectionModelListener& listener) {
    m_listeners.push_back(&listener);
}

void SelectionModel::removeSelectionModelListener(SelectionModelListener& listener) {
    const auto it = std::find(m_listeners.begin(), m_listeners.end(), &listener);
    if (it == m_listeners.end()) {
        VAssertDoAssertion(u"SelectionModel::removeSelectionModelListener", __LINE__, "it != m_listeners.end()");
        return;
    }
    m_listeners.erase(it);
}

void SelectionModel::updateListeners() {
    // Walking the live list would break as soon as a listener unregisters in its callback.
    ListenerIterator<SelectionModelListener> listeners(m_listeners);
    while (listeners.hasMore()) {
        listeners.getNext()->selectionChanged(*this);
    }
}
