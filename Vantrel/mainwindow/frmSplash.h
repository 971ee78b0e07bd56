#pragma once
// The splash window: product, release, build and the start-up's progress.

#include <QWidget>

class QProgressBar;

class frmSplash : public QWidget {
public:
    explicit frmSplash(QWidget* parent = nullptr);
    /// 0 to 100; repaints at once, since start-up gives no other event a turn.
    void setProgress(int value);
    int progress() const;

private:
    QProgressBar* m_progress;
};
