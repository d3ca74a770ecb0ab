#include "CupsJob.h"

#include <cups/cups.h>

#include <QPageSize>
#include <QSizeF>
#include <algorithm>
#include <cstring>

#include "PrintProblems.h"

namespace {

// Connecting takes a local server no time; a remote one that does not
// answer is given this long.
constexpr int kConnectMs = 5000;
// Either address family, IPv4 or IPv6: the sockets API numbers that choice 0.
constexpr int kEitherFamily = 0;
// How long libcups waits in silence before it asks whether to go on.
constexpr double kSilenceSeconds = 0.1;
// The document goes out in pieces of this size.
constexpr qsizetype kPieceBytes = 64 * 1024;
// Qt's own margins for a page, which the printer may widen.
constexpr double kLeastMarginPoints = 10;

int AskKeepWaiting(http_t*, void* patience) {
    auto* asked = static_cast<CupsJob::Patience*>(patience);
    asked->gaveUp = asked->gaveUp || !asked->keepWaiting();
    return asked->gaveUp ? 0 : 1;
}

http_t* Connect(CupsJob::Patience* patience) {
    http_t* http = httpConnect2(cupsServer(), ippPort(), nullptr, kEitherFamily, cupsEncryption(),
                                1, kConnectMs, nullptr);
    if (http) httpSetTimeout(http, kSilenceSeconds, AskKeepWaiting, patience);
    return http;
}

int Integer(ipp_t* collection, const char* name) {
    ipp_attribute_t* value = ippFindAttribute(collection, name, IPP_TAG_INTEGER);
    return value ? ippGetInteger(value, 0) : 0;
}

// The printer's default paper, in hundredths of a millimetre.
struct Paper {
    int width = 0, length = 0;
    int margin = 0;  // the widest of the four
};

Paper DefaultPaper(http_t* http, cups_dest_t* dest, cups_dinfo_t* info) {
    Paper paper;
    if (ipp_attribute_t* col = cupsFindDestDefault(http, dest, info, "media-col")) {
        ipp_t* media = ippGetCollection(col, 0);
        if (ipp_attribute_t* size =
                ippFindAttribute(media, "media-size", IPP_TAG_BEGIN_COLLECTION)) {
            ipp_t* dimensions = ippGetCollection(size, 0);
            paper.width = Integer(dimensions, "x-dimension");
            paper.length = Integer(dimensions, "y-dimension");
        }
        for (const char* side :
             {"media-left-margin", "media-right-margin", "media-top-margin", "media-bottom-margin"})
            paper.margin = std::max(paper.margin, Integer(media, side));
    }
    if (paper.width > 0 && paper.length > 0) return paper;
    // A printer that gives the paper only by name.
    cups_size_t size{};
    ipp_attribute_t* name = cupsFindDestDefault(http, dest, info, "media");
    if (name && cupsGetDestMediaByName(http, dest, info, ippGetString(name, 0, nullptr),
                                       CUPS_MEDIA_FLAGS_DEFAULT, &size))
        return {size.width, size.length, std::max({size.left, size.right, size.top, size.bottom})};
    return {};
}

QPageLayout PageOf(const Paper& paper) {
    QPageSize size(QPageSize::A4);
    if (paper.width > 0 && paper.length > 0)
        size = QPageSize(QSizeF(paper.width, paper.length) / 100.0, QPageSize::Millimeter,
                         QString(), QPageSize::FuzzyMatch);
    // The page is turned on the paper, and which way is the printer's
    // business, so the widest margin goes all round.
    const double margin = std::max(kLeastMarginPoints, paper.margin / 100.0 / 25.4 * 72.0);
    return QPageLayout(size, QPageLayout::Portrait, QMarginsF(margin, margin, margin, margin),
                       QPageLayout::Point);
}

QString Local(const char* text) { return QString::fromLocal8Bit(text); }

}  // namespace

CupsJob::CupsJob(KeepWaiting keepWaiting) : patience_{std::move(keepWaiting)} {}

CupsJob::~CupsJob() {
    cupsFreeDestInfo(info_);
    if (dest_) cupsFreeDests(1, dest_);
    if (http_) httpClose(http_);
}

const char* CupsJob::Title() { return "円周角の定理"; }

QString CupsJob::Choose(QPageLayout* page) {
    // Without a service to ask there is no printer, as far as the user can
    // tell.
    http_ = Connect(&patience_);
    if (!http_) return print_problem::kNoPrinter;
    cups_dest_t* dests = nullptr;
    const int count = cupsGetDests2(http_, &dests);
    cups_dest_t* chosen = cupsGetDest(nullptr, nullptr, count, dests);
    if (!chosen && count > 0) chosen = &dests[0];
    if (chosen) cupsCopyDest(chosen, 0, &dest_);
    cupsFreeDests(count, dests);
    if (!dest_) return print_problem::kNoPrinter;

    QString name = QString::fromUtf8(dest_->name);
    if (dest_->instance) name += u'/' + QString::fromUtf8(dest_->instance);
    // Idle (3) and printing (4) are the states that print; a stopped queue
    // is 5.
    const char* state = cupsGetOption("printer-state", dest_->num_options, dest_->options);
    if (state && std::strcmp(state, "3") != 0 && std::strcmp(state, "4") != 0)
        return print_problem::kPrinterError.arg(name);
    const char* accepting =
        cupsGetOption("printer-is-accepting-jobs", dest_->num_options, dest_->options);
    if (accepting && std::strcmp(accepting, "false") == 0)
        return print_problem::kNotAccepting.arg(name);

    info_ = cupsCopyDestInfo(http_, dest_);
    if (!info_) return JobProblem();
    *page = PageOf(DefaultPaper(http_, dest_, info_));
    jobsBefore_ = MyJobs(http_);
    return {};
}

QString CupsJob::Submit(const QByteArray& pdf) {
    // The page is landscape and says so, as Qt's print jobs do; the
    // printer turns it onto its paper.
    cups_option_t* options = nullptr;
    const int count = cupsAddOption("landscape", "", 0, &options);
    jobAsked_ = true;
    const ipp_status_t created =
        cupsCreateDestJob(http_, dest_, info_, &job_, Title(), count, options);
    cupsFreeOptions(count, options);
    if (Failed(created) || job_ <= 0) {
        job_ = 0;
        return JobProblem();
    }
    if (cupsStartDestDocument(http_, dest_, info_, job_, Title(), CUPS_FORMAT_PDF, 0, nullptr, 1) !=
            HTTP_STATUS_CONTINUE ||
        Failed(IPP_STATUS_OK))
        return JobProblem();
    for (qsizetype at = 0; at < pdf.size(); at += kPieceBytes) {
        const qsizetype piece = std::min(kPieceBytes, pdf.size() - at);
        if (cupsWriteRequestData(http_, pdf.constData() + at, size_t(piece)) !=
                HTTP_STATUS_CONTINUE ||
            Failed(IPP_STATUS_OK)) {
            // The answer the service sent instead says why.
            cupsFinishDestDocument(http_, dest_, info_);
            return JobProblem();
        }
    }
    if (Failed(cupsFinishDestDocument(http_, dest_, info_))) return JobProblem();
    jobDone_ = true;
    return {};
}

void CupsJob::CancelLeftover(std::chrono::steady_clock::time_point until) {
    if (!jobAsked_ || jobDone_) return;
    Patience inTime{[until] { return std::chrono::steady_clock::now() < until; }};
    http_t* http = Connect(&inTime);
    if (!http) return;
    if (job_ > 0) {
        cupsCancelDestJob(http, dest_, job_);
    } else {
        // The server may have made the job and not said its number: it is
        // the new one of this user under this title.
        cups_job_t* jobs = nullptr;
        const int count = cupsGetJobs2(http, &jobs, dest_->name, 1, CUPS_WHICHJOBS_ACTIVE);
        for (int i = 0; i < count; ++i)
            if (std::strcmp(jobs[i].title, Title()) == 0 && !jobsBefore_.contains(jobs[i].id))
                cupsCancelDestJob(http, dest_, jobs[i].id);
        cupsFreeJobs(count, jobs);
    }
    httpClose(http);
}

std::set<int> CupsJob::MyJobs(http_t* http) const {
    std::set<int> ids;
    cups_job_t* jobs = nullptr;
    const int count = cupsGetJobs2(http, &jobs, dest_->name, 1, CUPS_WHICHJOBS_ACTIVE);
    for (int i = 0; i < count; ++i) ids.insert(jobs[i].id);
    cupsFreeJobs(count, jobs);
    return ids;
}

// libcups leaves the last error as it was when no answer came at all.
bool CupsJob::Failed(int status) const {
    return status > IPP_STATUS_OK_EVENTS_COMPLETE || patience_.gaveUp || httpError(http_) != 0;
}

// Why the last call to the service failed, in the service's words where it
// gave any, never its "success".
QString CupsJob::JobProblem() const {
    if (patience_.gaveUp) return print_problem::kServiceSilent;
    return print_problem::kJobFailed + u'\n' + Reason();
}

QString CupsJob::Reason() const {
    const int error = http_ ? httpError(http_) : 0;
    const char* said = cupsLastErrorString();
    if (cupsLastError() > IPP_STATUS_OK_EVENTS_COMPLETE && said && *said &&
        std::strcmp(said, std::strerror(0)) != 0 &&
        std::strcmp(said, ippErrorString(IPP_STATUS_OK)) != 0)
        return QString::fromUtf8(said);
    if (error != 0) return Local(std::strerror(error));
    return print_problem::kConnectionLost;
}
