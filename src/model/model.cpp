#include "model/model.h"

#ifdef YVTS_LOADED_TABLES

namespace yv::natural_model {

// Pointed into the bytes of the page's second script by yvts_load_tables
// (web/binding.cpp).
Tables loaded{};

}  // namespace yv::natural_model

#endif
