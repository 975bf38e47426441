#include "common/ilk_kurulum.h"

HeldFile IlkKurulum(const IlkKurulumContext&, SunucuVeriTabaniBilgileri&) { return {}; }
