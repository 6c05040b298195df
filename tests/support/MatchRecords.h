/*
 * Pairs each server key with a pointer to the record member that holds its value, so the same
 * templates serve both record types. fieldsOf picks the table for a type; record goes through it
 * to fill a record from keys, and element goes through it to write a record out as JSON. A member
 * without a row in its table is reached by neither.
 */
#pragma once

#include "game/core/FinishedGameRecord.h"
#include "game/core/OpenGameRecord.h"

#include <QJsonObject>
#include <QList>
#include <QPair>
#include <QString>

// The match records under the game server's keys, written out here in record order rather than
// taken from the records' own key lists, so that a field read or sent under the wrong key shows.
namespace MatchRecords {

// The member pointer type admits only QString members; it is applied to a record with `.*`.
template <class Record>
using Fields = QList<QPair<QString, QString Record::*>>;

// Built on the first call and returned by reference; being inline, it is one table for all files
// that include this header.
inline const Fields<OpenGameRecord> &openFields()
{
    static const Fields<OpenGameRecord> fields = {{QStringLiteral("gameId"), &OpenGameRecord::gameId},
        {QStringLiteral("gegner"), &OpenGameRecord::gegner}, {QStringLiteral("mRunde1"), &OpenGameRecord::mRunde1},
        {QStringLiteral("mRunde2"), &OpenGameRecord::mRunde2}, {QStringLiteral("mRunde3"), &OpenGameRecord::mRunde3},
        {QStringLiteral("mRunde4"), &OpenGameRecord::mRunde4}, {QStringLiteral("gRunde1"), &OpenGameRecord::gRunde1},
        {QStringLiteral("gRunde2"), &OpenGameRecord::gRunde2}, {QStringLiteral("gRunde3"), &OpenGameRecord::gRunde3},
        {QStringLiteral("gRunde4"), &OpenGameRecord::gRunde4}, {QStringLiteral("r1cat"), &OpenGameRecord::r1cat},
        {QStringLiteral("r2cat"), &OpenGameRecord::r2cat}, {QStringLiteral("r3cat"), &OpenGameRecord::r3cat},
        {QStringLiteral("r4cat"), &OpenGameRecord::r4cat}, {QStringLiteral("w1cat"), &OpenGameRecord::w1cat},
        {QStringLiteral("w2cat"), &OpenGameRecord::w2cat}, {QStringLiteral("w3cat"), &OpenGameRecord::w3cat},
        {QStringLiteral("w4cat"), &OpenGameRecord::w4cat}, {QStringLiteral("next"), &OpenGameRecord::next},
        {QStringLiteral("version"), &OpenGameRecord::version}};
    return fields;
}

// Unlike the open table, this one has no w1cat to w4cat and no version, so asking
// record<FinishedGameRecord> for one of those ends in qFatal.
inline const Fields<FinishedGameRecord> &finishedFields()
{
    static const Fields<FinishedGameRecord> fields = {{QStringLiteral("gameId"), &FinishedGameRecord::gameId},
        {QStringLiteral("gegner"), &FinishedGameRecord::gegner}, {QStringLiteral("mRunde1"), &FinishedGameRecord::mRunde1},
        {QStringLiteral("mRunde2"), &FinishedGameRecord::mRunde2}, {QStringLiteral("mRunde3"), &FinishedGameRecord::mRunde3},
        {QStringLiteral("mRunde4"), &FinishedGameRecord::mRunde4}, {QStringLiteral("gRunde1"), &FinishedGameRecord::gRunde1},
        {QStringLiteral("gRunde2"), &FinishedGameRecord::gRunde2}, {QStringLiteral("gRunde3"), &FinishedGameRecord::gRunde3},
        {QStringLiteral("gRunde4"), &FinishedGameRecord::gRunde4}, {QStringLiteral("r1cat"), &FinishedGameRecord::r1cat},
        {QStringLiteral("r2cat"), &FinishedGameRecord::r2cat}, {QStringLiteral("r3cat"), &FinishedGameRecord::r3cat},
        {QStringLiteral("r4cat"), &FinishedGameRecord::r4cat}, {QStringLiteral("next"), &FinishedGameRecord::next}};
    return fields;
}

// Declared without a body: a record type with no specialisation below fails at link time instead
// of getting an empty table.
template <class Record>
const Fields<Record> &fieldsOf();
template <>
inline const Fields<OpenGameRecord> &fieldsOf<OpenGameRecord>() { return openFields(); }
template <>
inline const Fields<FinishedGameRecord> &fieldsOf<FinishedGameRecord>() { return finishedFields(); }

// A record with these fields set by key, "" in every other; a key the record lacks fails.
template <class Record>
Record record(const QList<QPair<QString, QString>> &values)
{
    Record made;
    // Values are applied in order, so a key given twice keeps the last one. {"next", "3"} finds
    // the row named "next" and sets made.next to "3".
    for (const auto &[key, value] : values) {
        bool found = false;
        for (const auto &[name, member] : fieldsOf<Record>()) {
            if (name == key) {
                made.*member = value;
                found = true;
            }
        }
        // Aborts the program, so a mistyped key cannot pass as a field left empty.
        if (!found)
            qFatal("no field %s in the match record", qPrintable(key));
    }
    return made;
}

// The record's fields under their keys, added to `element` of a reply.
template <class Record>
QJsonObject element(const Record &r, QJsonObject element = {})
{
    // Keys already in `element` under a field's name are overwritten; others, such as a status,
    // stay. The object is taken by value, so the caller's own is unchanged.
    for (const auto &[name, member] : fieldsOf<Record>())
        element.insert(name, r.*member);
    return element;
}

}
