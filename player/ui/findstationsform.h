#pragma once
#include "player/catalogue/stationediting.h"
#include "player/directory/directoryclient.h"

#include <QDialog>

#include <array>
#include <chrono>
#include <cstdint>

#include <functional>
#include <string>
#include <vector>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;
class QTimer;

// "Find Stations": searches the community station directory as the user types, a page of 100 at
// a time, and hands chosen stations to the main window to play or to add. Non-modal: the search
// runs through the event loop, so this window and the main one stay usable throughout.
class FindStationsDialog : public QDialog {
    Q_OBJECT
public:
    struct Hooks {
        // Plays an address as a typed one is played.
        std::function<void(const std::string& address)> listen;
        // Adds stations to the catalogue; refusals are the messages for those that could not be.
        std::function<void(const std::vector<StationFields>& stations, const std::vector<std::string>& refusals)> add;
    };

    FindStationsDialog(DirectoryClient& client, Hooks hooks, QWidget* parent = nullptr);
    ~FindStationsDialog() override;

    // The typing pause after which a search starts.
    static constexpr int debouncems = 400;
    // How long one search may take, whatever the server sends meanwhile, before it is given up.
    static constexpr std::chrono::milliseconds defaultSearchLimit{30000};

    // Sets the time limit of the searches started from now on.
    void setSearchLimit(std::chrono::milliseconds limit);
    // Sets the time limit of the tag, country and language list loads; a load running now is
    // given the new limit from now.
    void setChoicesLimit(std::chrono::milliseconds limit);

    void listenbuttonClick();
    void addbuttonClick();
    void cancelbuttonClick();
    void nextbuttonClick();
    void prevbuttonClick();
    // Starts the search for what the controls say now, at the page kept.
    void search();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void querychanged();
    void loadchoices();
    void choicesTimedOut(std::size_t list);
    void searchTimedOut();
    void showresults(const StationsAnswer& answer);
    void setsearching(bool searching);
    void setstatus(const QString& text);
    std::vector<int> selectedrows() const;

    DirectoryClient& m_client;
    Hooks m_hooks;
    std::vector<DirectoryStation> m_results;
    int m_offset = 0;
    bool m_shownBefore = false;
    // Each choice list is asked for until one load succeeds: on the first opening, and again on
    // every opening after a failed one.
    enum class ChoiceState { missing, loading, loaded };
    std::array<ChoiceState, 3> m_choiceStates{ChoiceState::missing, ChoiceState::missing, ChoiceState::missing};
    // Each list's running load, and the time it is given.
    std::array<std::uint64_t, 3> m_choiceLoads{};
    std::array<QTimer*, 3> m_choiceLimits{};

    QLineEdit* m_searchEdit = nullptr;
    QComboBox* m_tagCombo = nullptr;
    QComboBox* m_countryCombo = nullptr;
    QComboBox* m_languageCombo = nullptr;
    QCheckBox* m_hideBrokenBox = nullptr;
    QTableWidget* m_resultsTable = nullptr;
    QLabel* m_statusLabel = nullptr;
    QLabel* m_pageLabel = nullptr;
    QPushButton* m_cancelButton = nullptr;
    QPushButton* m_previousButton = nullptr;
    QPushButton* m_nextButton = nullptr;
    QPushButton* m_listenButton = nullptr;
    QPushButton* m_addButton = nullptr;
    QTimer* m_debounce = nullptr;
    QTimer* m_searchLimit = nullptr;
};
