#pragma once
#include "player/shell/couplingports.h"

#include <QObject>
#include <QString>

// The recorder's single-instance socket, spoken to from the player.
class RecorderChannel final : public QObject, public IRecorderChannel {
public:
    // The socket's name is the recorder's; tests give another.
    explicit RecorderChannel(QString socketName = QStringLiteral("ZEDEDIRAREROVIDOR"), QObject* parent = nullptr);

    bool listening() override;
    void handOver(std::vector<std::string> words, std::chrono::milliseconds wait, Answered answered) override;
    void requestEnd() override;

private:
    QString m_socketName;
};
