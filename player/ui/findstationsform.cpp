/*
 * Runs directory searches from the controls of the window and shows each answer as a page of table
 * rows. A changed control goes through querychanged() and the pause timer to search(), whose
 * answer comes back in showresults(); the page buttons call search() directly. Table rows and
 * m_results are replaced together, because listening and adding use a row number as an index into
 * m_results. The three choice lists load separately, each with its own state, load number and time
 * limit. Callbacks given to the client hold a QPointer, so a late answer does not touch a
 * destroyed dialog.
 */
#include "player/ui/findstationsform.h"

#include "player/catalogue/streamaddress.h"
#include "player/directory/directorymapping.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>
#include <QPointer>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <algorithm>
#include <memory>

namespace {
// Returns the widget with its own type, so that creating, naming and storing it fit into one
// expression.
template <typename Widget>
Widget* named(Widget* widget, const char* name)
{
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

QString qtext(const std::string& text)
{
    return QString::fromStdString(text);
}

// The first entry carries an empty string as its data, which search() passes on for a filter left
// at "(any)". Loaded entries are appended after it.
QComboBox* choicecombo(const char* name, QWidget* parent)
{
    auto* combo = named(new QComboBox(parent), name);
    combo->addItem(QStringLiteral("(any)"), QString());
    // The width follows this length and not the entries, so a long name in a list loaded later
    // does not widen the window.
    combo->setMinimumContentsLength(12);
    combo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    return combo;
}

// Column numbers of the results table. The header labels in the constructor and the cells in
// showresults() are listed in this same order, and columncount must stay last because it sizes
// both the table and the cell array.
enum TColumn { colname, colcountry, coltags, colcodec, colbitrate, colvotes, colcheck, columncount };
}

// Keeps a reference to the client, which must outlive the dialog because the destructor still
// calls it. Signals are connected only after the controls have their starting values, so building
// the window starts no search.
FindStationsDialog::FindStationsDialog(DirectoryClient& client, Hooks hooks, QWidget* parent)
    : QDialog(parent), m_client(client), m_hooks(std::move(hooks))
{
    setObjectName(QStringLiteral("findstationsform"));
    setWindowTitle(QString::fromUtf8("Find Stations"));
    setModal(false);
    resize(760, 520);

    m_searchEdit = named(new QLineEdit(this), "searchedit");
    m_searchEdit->setPlaceholderText(QStringLiteral("Station name"));
    m_searchEdit->setClearButtonEnabled(true);
    m_tagCombo = choicecombo("tagcombo", this);
    m_countryCombo = choicecombo("countrycombo", this);
    m_languageCombo = choicecombo("languagecombo", this);
    m_hideBrokenBox = named(new QCheckBox(QStringLiteral("Hide broken stations"), this), "hidebrokencb");
    m_hideBrokenBox->setChecked(true);

    m_resultsTable = named(new QTableWidget(0, columncount, this), "resultstable");
    m_resultsTable->setHorizontalHeaderLabels(
        {QStringLiteral("Name"), QStringLiteral("Country"), QStringLiteral("Tags"), QStringLiteral("Codec"),
         QStringLiteral("Bitrate"), QStringLiteral("Votes"), QStringLiteral("Check")});
    m_resultsTable->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_resultsTable->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_resultsTable->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_resultsTable->verticalHeader()->hide();
    m_resultsTable->horizontalHeader()->setSectionResizeMode(colname, QHeaderView::Stretch);
    m_resultsTable->setWordWrap(false);

    m_statusLabel = named(new QLabel(this), "statusLabel");
    // Server errors are shown here too; wrapping keeps a long one from stretching the window.
    m_statusLabel->setWordWrap(true);
    m_statusLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_cancelButton = named(new QPushButton(QStringLiteral("Cancel"), this), "cancelButton");
    m_cancelButton->hide();
    m_pageLabel = named(new QLabel(this), "pagelabel");
    m_previousButton = named(new QPushButton(QStringLiteral("< Previous"), this), "prevbutton");
    m_nextButton = named(new QPushButton(QStringLiteral("Next >"), this), "nextbutton");
    m_listenButton = named(new QPushButton(QStringLiteral("Listen"), this), "listenbutton");
    m_addButton = named(new QPushButton(QStringLiteral("Add to stations"), this), "addButton");
    auto* closebutton = named(new QPushButton(QStringLiteral("Close"), this), "closebutton");

    auto* filters = new QGridLayout;
    filters->addWidget(new QLabel(QStringLiteral("&Name:"), this), 0, 0);
    filters->addWidget(m_searchEdit, 0, 1, 1, 5);
    filters->addWidget(new QLabel(QStringLiteral("Tag:"), this), 1, 0);
    filters->addWidget(m_tagCombo, 1, 1);
    filters->addWidget(new QLabel(QStringLiteral("Country:"), this), 1, 2);
    filters->addWidget(m_countryCombo, 1, 3);
    filters->addWidget(new QLabel(QStringLiteral("Language:"), this), 1, 4);
    filters->addWidget(m_languageCombo, 1, 5);
    filters->addWidget(m_hideBrokenBox, 2, 1, 1, 5);
    // The label just placed in cell (0, 0) gets the edit as its buddy; without one, the "&" in its
    // text would not move the focus there.
    static_cast<QLabel*>(filters->itemAtPosition(0, 0)->widget())->setBuddy(m_searchEdit);

    auto* status = new QHBoxLayout;
    status->addWidget(m_statusLabel, 1);
    status->addWidget(m_cancelButton);
    status->addWidget(m_pageLabel);
    status->addWidget(m_previousButton);
    status->addWidget(m_nextButton);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_listenButton);
    buttons->addWidget(m_addButton);
    buttons->addStretch(1);
    buttons->addWidget(closebutton);

    auto* layout = new QVBoxLayout(this);  // the dialog owns its layouts
    layout->addLayout(filters);
    layout->addWidget(m_resultsTable, 1);
    layout->addLayout(status);
    layout->addLayout(buttons);

    // Starting a running timer begins the pause anew, so a burst of changes leads to one search:
    // with a pause of 400 ms, keys at 0, 200 and 500 ms start a single search at 900 ms.
    m_debounce = new QTimer(this);
    m_debounce->setSingleShot(true);
    m_debounce->setInterval(debouncems);
    connect(m_debounce, &QTimer::timeout, this, &FindStationsDialog::search);
    m_searchLimit = new QTimer(this);
    m_searchLimit->setSingleShot(true);
    m_searchLimit->setInterval(defaultSearchLimit);
    connect(m_searchLimit, &QTimer::timeout, this, &FindStationsDialog::searchTimedOut);
    // Each timer captures its own index by value. The index means the same list everywhere: 0
    // tags, 1 countries, 2 languages, as in loadchoices() and choicesTimedOut().
    for (std::size_t list = 0; list < m_choiceLimits.size(); ++list) {
        m_choiceLimits[list] = new QTimer(this);
        m_choiceLimits[list]->setSingleShot(true);
        m_choiceLimits[list]->setInterval(defaultSearchLimit);
        connect(m_choiceLimits[list], &QTimer::timeout, this, [this, list] { choicesTimedOut(list); });
    }
    connect(m_searchEdit, &QLineEdit::textChanged, this, &FindStationsDialog::querychanged);
    for (QComboBox* combo : {m_tagCombo, m_countryCombo, m_languageCombo})
        connect(combo, &QComboBox::currentIndexChanged, this, &FindStationsDialog::querychanged);
    connect(m_hideBrokenBox, &QCheckBox::toggled, this, &FindStationsDialog::querychanged);
    connect(m_cancelButton, &QPushButton::clicked, this, &FindStationsDialog::cancelbuttonClick);
    connect(m_previousButton, &QPushButton::clicked, this, &FindStationsDialog::prevbuttonClick);
    connect(m_nextButton, &QPushButton::clicked, this, &FindStationsDialog::nextbuttonClick);
    connect(m_listenButton, &QPushButton::clicked, this, &FindStationsDialog::listenbuttonClick);
    connect(m_addButton, &QPushButton::clicked, this, &FindStationsDialog::addbuttonClick);
    connect(closebutton, &QPushButton::clicked, this, &QDialog::close);
    // The signal's row and column are dropped; the double click has already made that row current,
    // and listenbuttonClick() reads it from the table.
    connect(m_resultsTable, &QTableWidget::cellDoubleClicked, this, &FindStationsDialog::listenbuttonClick);
    m_previousButton->setEnabled(false);
    m_nextButton->setEnabled(false);
}

// Ends what is still running at the client. A load number is used only while its list is in the
// loading state, since it is stale or unset otherwise.
FindStationsDialog::~FindStationsDialog()
{
    m_client.cancelSearch();
    for (std::size_t list = 0; list < m_choiceLoads.size(); ++list)
        if (m_choiceStates[list] == ChoiceState::loading)
            m_client.cancelChoices(m_choiceLoads[list]);
}

// The choice lists are tried at every showing, but the opening search runs once, so a window
// closed and opened again still has its earlier results.
void FindStationsDialog::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    loadchoices();
    if (m_shownBefore)
        return;
    m_shownBefore = true;
    search();  // the most liked stations, before anything is typed
}

void FindStationsDialog::setSearchLimit(std::chrono::milliseconds limit)
{
    m_searchLimit->setInterval(limit);
}

void FindStationsDialog::setChoicesLimit(std::chrono::milliseconds limit)
{
    for (QTimer* timer : m_choiceLimits)
        timer->setInterval(limit);  // a running timer starts again with it
}

// Gives up one list's load and puts the list back to missing, which makes the next showing ask
// again. Does nothing when the answer has already settled the state.
void FindStationsDialog::choicesTimedOut(std::size_t list)
{
    if (m_choiceStates[list] != ChoiceState::loading)
        return;
    m_client.cancelChoices(m_choiceLoads[list]);
    m_choiceStates[list] = ChoiceState::missing;
    // Rounded up to whole seconds, so a limit of 1500 ms reads as 2 s and one of 200 ms as 1 s
    // instead of 0.
    const auto seconds = std::chrono::ceil<std::chrono::seconds>(m_choiceLimits[list]->intervalAsDuration()).count();
    QComboBox* const combos[] = {m_tagCombo, m_countryCombo, m_languageCombo};
    combos[list]->setToolTip(QStringLiteral("The list did not load within %1 s; it is asked for again when this "
                                            "window is next opened.")
                                 .arg(seconds));
}

// Requests the lists that are missing. One that is loading or loaded is skipped, so no list is
// requested twice at once or filled twice.
void FindStationsDialog::loadchoices()
{
    const std::pair<ChoiceKind, QComboBox*> lists[] = {{ChoiceKind::tags, m_tagCombo},
                                                       {ChoiceKind::countries, m_countryCombo},
                                                       {ChoiceKind::languages, m_languageCombo}};
    for (std::size_t list = 0; list < std::size(lists); ++list) {
        if (m_choiceStates[list] != ChoiceState::missing)
            continue;
        const auto& [kind, combo] = lists[list];
        // Set before the request, so that it cannot overwrite the state an answer leaves behind.
        m_choiceStates[list] = ChoiceState::loading;
        combo->setToolTip(QString::fromUtf8("Loading the list\u2026"));
        // The dialog may be gone when the answer comes; the client outlives it.
        QPointer<FindStationsDialog> alive = this;
        // The combo is a child of the dialog, so its plain pointer is good for as long as the
        // check of alive succeeds.
        m_choiceLoads[list] = m_client.loadChoices(kind, [alive, list, target = combo](ChoicesAnswer answer) {
            if (!alive)
                return;
            alive->m_choiceLimits[list]->stop();
            if (!answer.error.empty()) {
                alive->m_choiceStates[list] = ChoiceState::missing;
                target->setToolTip(QStringLiteral("The list could not be loaded; it is asked for again when this "
                                                  "window is next opened. ") +
                                   qtext(answer.error));
                return;
            }
            alive->m_choiceStates[list] = ChoiceState::loaded;
            target->setToolTip(QString());
            // Keeps signals sent while the list is filled from reaching querychanged(), which
            // would go back to the first page and start a search.
            const QSignalBlocker quiet(target);
            // The name is shown and the code, where there is one, is what search() sends: an entry
            // "Denmark" with code "DK" sends "DK", while one without a code sends its name.
            for (const DirectoryChoice& choice : answer.choices)
                target->addItem(qtext(choice.name), qtext(choice.code.empty() ? choice.name : choice.code));
        });
        // If the answer is already in by now, the timer runs out harmlessly, because
        // choicesTimedOut() acts only on the loading state.
        m_choiceLimits[list]->start();
    }
}

// A changed query has other results, so the page kept for the old one no longer applies and paging
// starts again at offset 0.
void FindStationsDialog::querychanged()
{
    m_offset = 0;
    m_debounce->start();
}

void FindStationsDialog::search()
{
    // A search started directly, by a page button for example, already reads the current controls;
    // a pause still running would only repeat it.
    m_debounce->stop();
    DirectoryQuery query;
    query.name = m_searchEdit->text().trimmed().toStdString();
    query.tag = m_tagCombo->currentData().toString().toStdString();
    query.countryCode = m_countryCombo->currentData().toString().toStdString();
    query.language = m_languageCombo->currentData().toString().toStdString();
    query.hideBroken = m_hideBrokenBox->isChecked();
    query.offset = m_offset;
    setsearching(true);
    QPointer<FindStationsDialog> alive = this;
    m_client.search(query, [alive](StationsAnswer answer) {
        if (alive)
            alive->showresults(answer);
    });
    // Restarts the limit, so a search that follows another gets the full time from its own start.
    m_searchLimit->start();
}

// Cancels first and sets the message last, since setsearching(false) leaves the status text to its
// caller.
void FindStationsDialog::searchTimedOut()
{
    if (!m_client.searching())
        return;
    m_client.cancelSearch();
    setsearching(false);
    const auto seconds = std::chrono::ceil<std::chrono::seconds>(m_searchLimit->intervalAsDuration()).count();
    setstatus(QStringLiteral("The station directory did not answer within %1 s. Try again later, or name "
                             "another server in the DirectoryServer setting.")
                  .arg(seconds));
}

// Switches the Cancel button and the "Searching…" text. Ending also stops the time limit, but
// starting does not start it: search() does that itself.
void FindStationsDialog::setsearching(bool searching)
{
    if (!searching)
        m_searchLimit->stop();
    m_cancelButton->setVisible(searching);
    if (searching)
        setstatus(QString::fromUtf8("Searching\u2026"));
}

void FindStationsDialog::setstatus(const QString& text)
{
    m_statusLabel->setText(text);
}

// On an error the old rows, m_results and page label stay as they were, so the rows still shown
// can be played or added.
void FindStationsDialog::showresults(const StationsAnswer& answer)
{
    setsearching(false);
    if (!answer.error.empty()) {
        setstatus(QStringLiteral("The station directory could not be searched. ") + qtext(answer.error));
        return;
    }
    m_results = answer.stations;
    // Emptying the table first drops the old items together with the selection and current row;
    // otherwise a selected row 3 would stay selected while naming another station.
    m_resultsTable->setRowCount(0);
    m_resultsTable->setRowCount(static_cast<int>(m_results.size()));
    for (int row = 0; row < static_cast<int>(m_results.size()); ++row) {
        const DirectoryStation& station = m_results[static_cast<std::size_t>(row)];
        // Missing values are filled in or left blank: the country falls back to its code, and a
        // bitrate of 0 gives an empty cell instead of "0 kbit/s".
        const QString cells[columncount] = {
            qtext(station.name),
            qtext(station.country.empty() ? station.countryCode : station.country),
            qtext(station.tags),
            qtext(station.codec),
            station.bitrate > 0 ? QString::number(station.bitrate) + " kbit/s" : QString(),
            QString::number(station.votes),
            station.lastCheckOk ? QString() : QStringLiteral("broken"),
        };
        for (int column = 0; column < columncount; ++column)
            m_resultsTable->setItem(row, column, new QTableWidgetItem(cells[column]));  // the table owns its items
    }
    // Pages count from 1: with 100 stations to a page, offset 200 gives 200 / 100 + 1 = 3.
    const int page = m_offset / directoryPageSize + 1;
    m_pageLabel->setText(QStringLiteral("Page %1").arg(page));
    m_previousButton->setEnabled(m_offset > 0);
    // A full page is the only sign that more may follow. With exactly 200 matches, Next stays
    // enabled on page 2 and leads to an empty page 3.
    m_nextButton->setEnabled(static_cast<int>(m_results.size()) >= directoryPageSize);
    setstatus(m_results.empty() ? QStringLiteral("No station found.")
                                : QStringLiteral("%1 stations shown.").arg(m_results.size()));
}

void FindStationsDialog::cancelbuttonClick()
{
    // Stops a search still waiting for the typing pause as well; otherwise it would start right
    // after the cancelling.
    m_debounce->stop();
    m_client.cancelSearch();
    setsearching(false);
    setstatus(QStringLiteral("Search cancelled."));
}

void FindStationsDialog::nextbuttonClick()
{
    m_offset += directoryPageSize;
    search();
}

void FindStationsDialog::prevbuttonClick()
{
    // Held at 0, so the offset cannot become negative.
    m_offset = std::max(0, m_offset - directoryPageSize);
    search();
}

// Rows come from the selection model in no promised order; sorting hands them on as listed, so
// choosing row 7 and then row 2 gives 2, 7. Rows beyond m_results are left out, which makes each
// result a valid index.
std::vector<int> FindStationsDialog::selectedrows() const
{
    std::vector<int> rows;
    for (const QModelIndex& index : m_resultsTable->selectionModel()->selectedRows())
        if (index.row() < static_cast<int>(m_results.size()))
            rows.push_back(index.row());
    std::ranges::sort(rows);
    return rows;
}

// Works on the current row, not the selection, so one station is played even when several are
// selected. The row is -1 when none is current.
void FindStationsDialog::listenbuttonClick()
{
    const int row = m_resultsTable->currentRow();
    if (row < 0 || row >= static_cast<int>(m_results.size())) {
        setstatus(QStringLiteral("Choose a station in the list first."));
        return;
    }
    const DirectoryStation& station = m_results[static_cast<std::size_t>(row)];
    const std::string address = directoryStreamUrl(station);
    if (!isStreamAddress(address)) {
        setstatus(QStringLiteral("\"%1\" has no address the player can play.").arg(qtext(station.name)));
        return;
    }
    if (m_hooks.listen)
        m_hooks.listen(address);
    // Reached only with an address that passed the check, so a refused station is not counted.
    m_client.countClick(station.stationUuid);
}

// Sorts the selected stations into usable ones and refusal messages and hands over both in one
// call. Of three rows with one refused, the hook gets two stations and one message; if all are
// refused, it is still called, with an empty station list.
void FindStationsDialog::addbuttonClick()
{
    const std::vector<int> rows = selectedrows();
    if (rows.empty()) {
        setstatus(QStringLiteral("Choose the stations to add in the list first."));
        return;
    }
    std::vector<StationFields> stations;
    std::vector<std::string> refusals;
    for (int row : rows) {
        MappedStation mapped = mapDirectoryStation(m_results[static_cast<std::size_t>(row)]);
        if (mapped.refusal.empty())
            stations.push_back(std::move(mapped.fields));
        else
            refusals.push_back(std::move(mapped.refusal));
    }
    if (m_hooks.add)
        m_hooks.add(stations, refusals);
}
