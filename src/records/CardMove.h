#pragma once

#include <QString>

enum class CardMoveOutcome { Moved, Duplicate, WrongDocument, NotUsable, Vanished };

// Moves a member and its history from oldId to newId in one transaction, once
// the typed identity document number agrees exactly with the stored one. The
// new number must be free (letter case aside) and the member usable, both
// judged inside the transaction. Transfers and other members' introducer
// numbers keep the old number. A refusal writes nothing; engine failures go to
// the caller with everything rolled back.
CardMoveOutcome MoveMemberToCard(const QString &oldId, const QString &newId, const QString &document);
