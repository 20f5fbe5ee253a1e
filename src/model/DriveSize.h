#pragma once
// The model catalogue of both families: size codes, model codes and descriptions.

#include <QString>

bool ADD_MODEL(int position, int sizeCode, const QString& description, int family);
void DEFINE_MODEL_LIST();

QString MODEL_TEXT(int family, int size);
QString MODEL_HP_TEXT(int family, int size);
QString MODEL_VOLTAGE_TEXT(int family, int size);
QString MODEL_CODE(int family, int size);
// The size of a model code, compared exactly; UNKNOWN_SIZE when no model has it.
int MODEL_CODE_TO_SIZE(const QString& code);

inline constexpr int UNKNOWN_SIZE = 1000;

// Position among the family's models of the first model of that size, or -1.
int FAMILY_MODEL_POSITION(int family, int size);

// Whether the family's catalogue holds a model of this size.
bool IS_CATALOGUE_SIZE(int family, int size);
