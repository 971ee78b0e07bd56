#pragma once
// Answers the control's requests one by one, each as soon as the request waits: typed
// texts, clicks at drawing points, keys or any other action.

#include "cad/input/CadInput.h"

#include <QObject>
#include <QTest>
#include <QTimer>

#include <deque>
#include <functional>
#include <string>

class InputScript {
public:
    explicit InputScript(cad::CadInput& input) : m_input(input) {
        QObject::connect(&input, &cad::CadInput::inputRequested, &m_context, [this] {
            ++m_requests;
            next();
        });
    }

    InputScript& type(const std::string& text) {
        m_steps.push_back([this, text] { m_input.answer(QString::fromStdString(text)); });
        return *this;
    }
    /// A left click at a drawing point.
    InputScript& click(cad::Point at) {
        m_steps.push_back([this, at] {
            QTest::mouseClick(m_input.view().viewport(), Qt::LeftButton, {}, m_input.view().toPixel(at).toPoint());
        });
        return *this;
    }
    InputScript& key(Qt::Key k) {
        m_steps.push_back([this, k] { QTest::keyClick(&m_input.view(), k); });
        return *this;
    }
    InputScript& then(std::function<void()> action) {
        m_steps.push_back(std::move(action));
        return *this;
    }
    bool done() const { return m_steps.empty(); }
    int requests() const { return m_requests; }

private:
    // The next step runs once the event loop turns; a step that left the same request
    // waiting (a refused answer, a click on nothing) lets the one after it run too.
    void next() {
        if (m_steps.empty()) return;
        auto step = std::move(m_steps.front());
        m_steps.pop_front();
        QTimer::singleShot(0, &m_context, [this, step = std::move(step)] {
            const int before = m_requests;
            step();
            if (m_requests == before && m_input.isWaiting()) next();
        });
    }

    cad::CadInput& m_input;
    QObject m_context;
    std::deque<std::function<void()>> m_steps;
    int m_requests = 0;
};
