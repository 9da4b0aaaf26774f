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

QComboBox* choicecombo(const char* name, QWidget* parent)
{
    auto* combo = named(new QComboBox(parent), name);
    combo->addItem(QStringLiteral("(any)"), QString());
    combo->setMinimumContentsLength(12);
    combo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    return combo;
}

enum TColumn { colname, colcountry, coltags, colcodec, colbitrate, colvotes, colcheck, columncount };
}

TFindStationsForm::TFindStationsForm(DirectoryClient& client, THooks hooks, QWidget* parent)
    : QDialog(parent), Fclient(client), Fhooks(std::move(hooks))
{
    setObjectName(QStringLiteral("findstationsform"));
    setWindowTitle(QString::fromUtf8("Find Stations"));
    setModal(false);
    resize(760, 520);

    searchedit = named(new QLineEdit(this), "searchedit");
    searchedit->setPlaceholderText(QStringLiteral("Station name"));
    searchedit->setClearButtonEnabled(true);
    tagcombo = choicecombo("tagcombo", this);
    countrycombo = choicecombo("countrycombo", this);
    languagecombo = choicecombo("languagecombo", this);
    hidebrokencb = named(new QCheckBox(QStringLiteral("Hide broken stations"), this), "hidebrokencb");
    hidebrokencb->setChecked(true);

    resultstable = named(new QTableWidget(0, columncount, this), "resultstable");
    resultstable->setHorizontalHeaderLabels({QStringLiteral("Name"), QStringLiteral("Country"), QStringLiteral("Tags"),
                                             QStringLiteral("Codec"), QStringLiteral("Bitrate"),
                                             QStringLiteral("Votes"), QStringLiteral("Check")});
    resultstable->setSelectionBehavior(QAbstractItemView::SelectRows);
    resultstable->setSelectionMode(QAbstractItemView::ExtendedSelection);
    resultstable->setEditTriggers(QAbstractItemView::NoEditTriggers);
    resultstable->verticalHeader()->hide();
    resultstable->horizontalHeader()->setSectionResizeMode(colname, QHeaderView::Stretch);
    resultstable->setWordWrap(false);

    statuslabel = named(new QLabel(this), "statusLabel");
    statuslabel->setWordWrap(true);
    statuslabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
    cancelbutton = named(new QPushButton(QStringLiteral("Cancel"), this), "cancelButton");
    cancelbutton->hide();
    pagelabel = named(new QLabel(this), "pagelabel");
    prevbutton = named(new QPushButton(QStringLiteral("< Previous"), this), "prevbutton");
    nextbutton = named(new QPushButton(QStringLiteral("Next >"), this), "nextbutton");
    listenbutton = named(new QPushButton(QStringLiteral("Listen"), this), "listenbutton");
    addbutton = named(new QPushButton(QStringLiteral("Add to stations"), this), "addButton");
    auto* closebutton = named(new QPushButton(QStringLiteral("Close"), this), "closebutton");

    auto* filters = new QGridLayout;
    filters->addWidget(new QLabel(QStringLiteral("&Name:"), this), 0, 0);
    filters->addWidget(searchedit, 0, 1, 1, 5);
    filters->addWidget(new QLabel(QStringLiteral("Tag:"), this), 1, 0);
    filters->addWidget(tagcombo, 1, 1);
    filters->addWidget(new QLabel(QStringLiteral("Country:"), this), 1, 2);
    filters->addWidget(countrycombo, 1, 3);
    filters->addWidget(new QLabel(QStringLiteral("Language:"), this), 1, 4);
    filters->addWidget(languagecombo, 1, 5);
    filters->addWidget(hidebrokencb, 2, 1, 1, 5);
    static_cast<QLabel*>(filters->itemAtPosition(0, 0)->widget())->setBuddy(searchedit);

    auto* status = new QHBoxLayout;
    status->addWidget(statuslabel, 1);
    status->addWidget(cancelbutton);
    status->addWidget(pagelabel);
    status->addWidget(prevbutton);
    status->addWidget(nextbutton);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(listenbutton);
    buttons->addWidget(addbutton);
    buttons->addStretch(1);
    buttons->addWidget(closebutton);

    auto* layout = new QVBoxLayout(this);  // the dialog owns its layouts
    layout->addLayout(filters);
    layout->addWidget(resultstable, 1);
    layout->addLayout(status);
    layout->addLayout(buttons);

    Fdebounce = new QTimer(this);
    Fdebounce->setSingleShot(true);
    Fdebounce->setInterval(debouncems);
    connect(Fdebounce, &QTimer::timeout, this, &TFindStationsForm::search);
    m_searchLimit = new QTimer(this);
    m_searchLimit->setSingleShot(true);
    m_searchLimit->setInterval(defaultSearchLimit);
    connect(m_searchLimit, &QTimer::timeout, this, &TFindStationsForm::searchTimedOut);
    for (std::size_t list = 0; list < m_choiceLimits.size(); ++list) {
        m_choiceLimits[list] = new QTimer(this);
        m_choiceLimits[list]->setSingleShot(true);
        m_choiceLimits[list]->setInterval(defaultSearchLimit);
        connect(m_choiceLimits[list], &QTimer::timeout, this, [this, list] { choicesTimedOut(list); });
    }
    connect(searchedit, &QLineEdit::textChanged, this, &TFindStationsForm::querychanged);
    for (QComboBox* combo : {tagcombo, countrycombo, languagecombo})
        connect(combo, &QComboBox::currentIndexChanged, this, &TFindStationsForm::querychanged);
    connect(hidebrokencb, &QCheckBox::toggled, this, &TFindStationsForm::querychanged);
    connect(cancelbutton, &QPushButton::clicked, this, &TFindStationsForm::cancelbuttonClick);
    connect(prevbutton, &QPushButton::clicked, this, &TFindStationsForm::prevbuttonClick);
    connect(nextbutton, &QPushButton::clicked, this, &TFindStationsForm::nextbuttonClick);
    connect(listenbutton, &QPushButton::clicked, this, &TFindStationsForm::listenbuttonClick);
    connect(addbutton, &QPushButton::clicked, this, &TFindStationsForm::addbuttonClick);
    connect(closebutton, &QPushButton::clicked, this, &QDialog::close);
    connect(resultstable, &QTableWidget::cellDoubleClicked, this, &TFindStationsForm::listenbuttonClick);
    prevbutton->setEnabled(false);
    nextbutton->setEnabled(false);
}

TFindStationsForm::~TFindStationsForm()
{
    Fclient.cancelSearch();
    for (std::size_t list = 0; list < m_choiceLoads.size(); ++list)
        if (m_choiceStates[list] == ChoiceState::loading)
            Fclient.cancelChoices(m_choiceLoads[list]);
}

void TFindStationsForm::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    loadchoices();
    if (m_shownBefore)
        return;
    m_shownBefore = true;
    search();  // the most liked stations, before anything is typed
}

void TFindStationsForm::setSearchLimit(std::chrono::milliseconds limit)
{
    m_searchLimit->setInterval(limit);
}

void TFindStationsForm::setChoicesLimit(std::chrono::milliseconds limit)
{
    for (QTimer* timer : m_choiceLimits)
        timer->setInterval(limit);  // a running timer starts again with it
}

void TFindStationsForm::choicesTimedOut(std::size_t list)
{
    if (m_choiceStates[list] != ChoiceState::loading)
        return;
    Fclient.cancelChoices(m_choiceLoads[list]);
    m_choiceStates[list] = ChoiceState::missing;
    const auto seconds = std::chrono::ceil<std::chrono::seconds>(m_choiceLimits[list]->intervalAsDuration()).count();
    QComboBox* const combos[] = {tagcombo, countrycombo, languagecombo};
    combos[list]->setToolTip(QStringLiteral("The list did not load within %1 s; it is asked for again when this "
                                            "window is next opened.")
                                 .arg(seconds));
}

void TFindStationsForm::loadchoices()
{
    const std::pair<ChoiceKind, QComboBox*> lists[] = {{ChoiceKind::tags, tagcombo},
                                                       {ChoiceKind::countries, countrycombo},
                                                       {ChoiceKind::languages, languagecombo}};
    for (std::size_t list = 0; list < std::size(lists); ++list) {
        if (m_choiceStates[list] != ChoiceState::missing)
            continue;
        const auto& [kind, combo] = lists[list];
        m_choiceStates[list] = ChoiceState::loading;
        combo->setToolTip(QString::fromUtf8("Loading the list\u2026"));
        // The dialog may be gone when the answer comes; the client outlives it.
        QPointer<TFindStationsForm> alive = this;
        m_choiceLoads[list] = Fclient.loadChoices(kind, [alive, list, target = combo](ChoicesAnswer answer) {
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
            const QSignalBlocker quiet(target);
            for (const DirectoryChoice& choice : answer.choices)
                target->addItem(qtext(choice.name), qtext(choice.code.empty() ? choice.name : choice.code));
        });
        m_choiceLimits[list]->start();
    }
}

void TFindStationsForm::querychanged()
{
    Foffset = 0;
    Fdebounce->start();
}

void TFindStationsForm::search()
{
    Fdebounce->stop();
    DirectoryQuery query;
    query.name = searchedit->text().trimmed().toStdString();
    query.tag = tagcombo->currentData().toString().toStdString();
    query.countryCode = countrycombo->currentData().toString().toStdString();
    query.language = languagecombo->currentData().toString().toStdString();
    query.hideBroken = hidebrokencb->isChecked();
    query.offset = Foffset;
    setsearching(true);
    QPointer<TFindStationsForm> alive = this;
    Fclient.search(query, [alive](StationsAnswer answer) {
        if (alive)
            alive->showresults(answer);
    });
    m_searchLimit->start();
}

void TFindStationsForm::searchTimedOut()
{
    if (!Fclient.searching())
        return;
    Fclient.cancelSearch();
    setsearching(false);
    const auto seconds = std::chrono::ceil<std::chrono::seconds>(m_searchLimit->intervalAsDuration()).count();
    setstatus(QStringLiteral("The station directory did not answer within %1 s. Try again later, or name "
                             "another server in the DirectoryServer setting.")
                  .arg(seconds));
}

void TFindStationsForm::setsearching(bool searching)
{
    if (!searching)
        m_searchLimit->stop();
    cancelbutton->setVisible(searching);
    if (searching)
        setstatus(QString::fromUtf8("Searching\u2026"));
}

void TFindStationsForm::setstatus(const QString& text)
{
    statuslabel->setText(text);
}

void TFindStationsForm::showresults(const StationsAnswer& answer)
{
    setsearching(false);
    if (!answer.error.empty()) {
        setstatus(QStringLiteral("The station directory could not be searched. ") + qtext(answer.error));
        return;
    }
    Fresults = answer.stations;
    resultstable->setRowCount(0);
    resultstable->setRowCount(static_cast<int>(Fresults.size()));
    for (int row = 0; row < static_cast<int>(Fresults.size()); ++row) {
        const DirectoryStation& station = Fresults[static_cast<std::size_t>(row)];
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
            resultstable->setItem(row, column, new QTableWidgetItem(cells[column]));  // the table owns its items
    }
    const int page = Foffset / directoryPageSize + 1;
    pagelabel->setText(QStringLiteral("Page %1").arg(page));
    prevbutton->setEnabled(Foffset > 0);
    nextbutton->setEnabled(static_cast<int>(Fresults.size()) >= directoryPageSize);
    setstatus(Fresults.empty() ? QStringLiteral("No station found.")
                               : QStringLiteral("%1 stations shown.").arg(Fresults.size()));
}

void TFindStationsForm::cancelbuttonClick()
{
    Fdebounce->stop();
    Fclient.cancelSearch();
    setsearching(false);
    setstatus(QStringLiteral("Search cancelled."));
}

void TFindStationsForm::nextbuttonClick()
{
    Foffset += directoryPageSize;
    search();
}

void TFindStationsForm::prevbuttonClick()
{
    Foffset = std::max(0, Foffset - directoryPageSize);
    search();
}

std::vector<int> TFindStationsForm::selectedrows() const
{
    std::vector<int> rows;
    for (const QModelIndex& index : resultstable->selectionModel()->selectedRows())
        if (index.row() < static_cast<int>(Fresults.size()))
            rows.push_back(index.row());
    std::ranges::sort(rows);
    return rows;
}

void TFindStationsForm::listenbuttonClick()
{
    const int row = resultstable->currentRow();
    if (row < 0 || row >= static_cast<int>(Fresults.size())) {
        setstatus(QStringLiteral("Choose a station in the list first."));
        return;
    }
    const DirectoryStation& station = Fresults[static_cast<std::size_t>(row)];
    const std::string address = directoryStreamUrl(station);
    if (!isStreamAddress(address)) {
        setstatus(QStringLiteral("\"%1\" has no address the player can play.").arg(qtext(station.name)));
        return;
    }
    if (Fhooks.listen)
        Fhooks.listen(address);
    Fclient.countClick(station.stationUuid);
}

void TFindStationsForm::addbuttonClick()
{
    const std::vector<int> rows = selectedrows();
    if (rows.empty()) {
        setstatus(QStringLiteral("Choose the stations to add in the list first."));
        return;
    }
    std::vector<StationFields> stations;
    std::vector<std::string> refusals;
    for (int row : rows) {
        MappedStation mapped = mapDirectoryStation(Fresults[static_cast<std::size_t>(row)]);
        if (mapped.refusal.empty())
            stations.push_back(std::move(mapped.fields));
        else
            refusals.push_back(std::move(mapped.refusal));
    }
    if (Fhooks.add)
        Fhooks.add(stations, refusals);
}
