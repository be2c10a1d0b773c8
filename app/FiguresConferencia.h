#pragma once
// The roll-forward check of each group of the movement query ("conferência"): what opening stock
// plus purchases less sales less closing stock leaves over, in weight and in value. Zero where
// the stock follows the documents; elsewhere it is the count adjustments, losses, bonus
// shipments and unit mismatches that the income statement does not show.

#include <QString>

#include "platform/db/Query.h"

// The check as a JSON array, one object per row of the open movement query (empty array
// without rows). The value is the weight difference at the group's average cost of the period
// (opening plus purchases), or of its closing stock when the period has neither.
QString conferenciaJson(pdb::Query& movement);
