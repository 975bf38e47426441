#pragma once

#include <QApplication>
#include <QTimer>
#include <QWidget>

#include <functional>

// Acts once on the next modal box that opens, from inside the box's own event loop.
class ModalDriver {
  public:
    explicit ModalDriver(std::function<void(QWidget*)> act) : m_act(std::move(act)) {
        m_timer.setInterval(5);
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            if (QWidget* box = QApplication::activeModalWidget()) {
                m_timer.stop();
                m_seen = true;
                m_act(box);
            }
        });
        m_timer.start();
    }
    bool seen() const { return m_seen; }

  private:
    std::function<void(QWidget*)> m_act;
    QTimer m_timer;
    bool m_seen = false;
};
