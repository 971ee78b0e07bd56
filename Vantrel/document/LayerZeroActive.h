#pragma once
// Layer "0" is active while a component draws its views, so the entities of its
// named blocks get no layer of their own; the layer active before comes back
// at the end of the scope, also when the drawing fails.

#include "cad/model/Document.h"

#include <string>

class LayerZeroActive {
public:
    explicit LayerZeroActive(cad::Document& doc) : m_doc(doc), m_previous(doc.currentLayer()) {
        doc.setCurrentLayer("0");
    }
    ~LayerZeroActive() {
        try {
            m_doc.setCurrentLayer(m_previous);
        } catch (...) {
            // the layer was deleted meanwhile: "0" stays active
        }
    }
    LayerZeroActive(const LayerZeroActive&) = delete;
    LayerZeroActive& operator=(const LayerZeroActive&) = delete;

private:
    cad::Document& m_doc;
    std::string m_previous;
};
