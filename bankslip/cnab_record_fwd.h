#pragma once

// The position formatter's classes named without their header, for the bank headers that only pass them on.

namespace talvex::base {
class CnabRecordReader;
class CnabRecordWriter;
class CnabOcorrenciasRetorno;
} // namespace talvex::base

namespace talvex::bankslip {
using talvex::base::CnabOcorrenciasRetorno;
struct CnabRecordLayout;
using talvex::base::CnabRecordReader;
using talvex::base::CnabRecordWriter;
} // namespace talvex::bankslip
