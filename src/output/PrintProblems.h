#pragma once

#include <QString>

// The messages a failed print shows, one per cause the user can do
// something about. %1 is the printer's name where it appears.
namespace print_problem {
inline const QString kNoPrinter =
    QStringLiteral(u"プリンターが見つかりません。印刷できませんでした。");
inline const QString kPrinterError =
    QStringLiteral(u"プリンター「%1」はエラーの状態か、停止しています。印刷できませんでした。");
inline const QString kNotAccepting =
    QStringLiteral(u"プリンター「%1」は印刷を受け付けていません。印刷できませんでした。");
inline const QString kServiceSilent =
    QStringLiteral(u"印刷サービスが応答しません。印刷できませんでした。");
inline const QString kNoLandscape =
    QStringLiteral(u"用紙を横向きにできません。印刷できませんでした。");
inline const QString kCannotBegin =
    QStringLiteral(u"プリンターに書き出せません。印刷できませんでした。");
inline const QString kJobFailed =
    QStringLiteral(u"印刷の送信に失敗しました。印刷できませんでした。");
// Where even a few more files cannot be opened at once.
inline const QString kTooFewFiles =
    QStringLiteral(u"同時に開けるファイルの数が足りません。印刷できませんでした。");
// The reason given after kJobFailed when the service gave none.
inline const QString kConnectionLost = QStringLiteral(u"印刷サービスとの接続が途中で切れました。");
// %1 is the file of the print module; the reason follows on the next line.
inline const QString kNoPrintModule =
    QStringLiteral(u"印刷に使う部品「%1」を読み込めません。印刷できませんでした。");
}  // namespace print_problem
