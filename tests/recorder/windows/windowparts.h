#pragma once
#include "recorder/recorderwindow.h"
#include "recorder/outputformats.h"
#include "platform/qt/systemclock.h"
#include "platform/qt/systemfolders.h"
#include "tests/support/fakeencoder.h"
#include "tests/support/fakesettingsstore.h"

#include <QDialog>
#include <QTemporaryDir>

#include <functional>
#include <map>

// Everything the window reaches, faked, with what it asked for recorded.
struct TWindowFakes {
    TFakeSettingsStore store;
    std::vector<TCaptureSource> sources{{"sine", "Sine source at 440 Hz"}, {"line", "Line in"}, {"mon", "Monitor"}};
    std::map<TSaveAsType, TFakeEncoder*> encoders;  // owned by the window
    std::vector<std::string> sourcesasked;
    std::vector<QString> messages;
    std::vector<QUrl> opened;
    std::vector<QString> shownfiles;
    std::vector<QStringList> started;
    // The default 2 is neither QDialog::Rejected (0) nor QDialog::Accepted (1).
    std::function<int(QDialog&)> answer = [](QDialog&) { return 2; };
    QTemporaryDir documents;

    RecorderParts parts(std::vector<std::string> parameters = {})
    {
        RecorderParts result;
        result.parameters = std::move(parameters);
        result.settings = store.forwarder();
        // The real clock and disk: the tests look at the folders made in the documents folder.
        result.clock = std::make_unique<SystemClock>();
        result.folders = std::make_unique<SystemFolders>();
        result.listsources = [this] { return sources; };
        result.formats = recorderOutputFormats();
        result.makeencoder = [this](const OutputFormat& format, std::function<std::string()> source, RecorderWindow&) {
            auto encoder = std::make_unique<TFakeEncoder>();
            // The plain pointer is kept before ownership moves to the caller, and a second encoder
            // for the same format replaces the first here.
            encoders[format.id] = encoder.get();
            // The source is asked when onrun fires, not when the encoder is made, so a choice
            // changed in between is the one recorded.
            encoder->onrun = [this, source] { sourcesasked.push_back(source()); };
            return std::unique_ptr<IEncoder>(std::move(encoder));
        };
        result.messagebox = [this](const QString& text) { messages.push_back(text); };
        result.openurl = [this](const QUrl& address) { opened.push_back(address); };
        result.showfile = [this](const QString& file) { shownfiles.push_back(file); };
        result.startdetached = [this](const QString& program, const QStringList& arguments) {
            started.push_back(QStringList{program} + arguments);
            return true;
        };
        result.execdialog = [this](QDialog& dialog) { return answer(dialog); };
        result.documentsfolder = documents.path().toStdString();
        return result;
    }

    // Throws std::out_of_range until makeencoder has been called for this format.
    TFakeEncoder& mp3() const { return *encoders.at(TSaveAsType::mp3); }
    TFakeEncoder& wma() const { return *encoders.at(TSaveAsType::wma); }
};
