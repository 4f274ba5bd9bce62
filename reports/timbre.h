#pragma once

#include "platform/report/report_logo.h"

#include <QImage>
#include <QString>

class TCustomIniFile;
class TDataSet;

namespace talvex::report {
class ReportBand;
class ReportImage;
class ReportLabel;
} // namespace talvex::report

namespace talvex::reports {

// The issuing company's fields that letterheads print, as stored (texts, trimmed of nothing).
struct EmpresaTimbre {
    QString RAZAOSOC, CPF, RG, IM, TIPO_LOGRADOURO, LOGRADOURO, NUMERO, BAIRRO, COMPLEMENTO, CIDADE, UF, CEP,
        TEL, TEL2, TEL3, EMAIL;
    // From the company row (Tdm::ZQEmpresa); a missing column or a row that is not there reads as empty.
    static EmpresaTimbre De(const TDataSet& empresa);
};

// Which registration and contact line a letterhead prints.
enum class LinhaRegistro { Padrao, ComIM };
enum class LinhaContato { Padrao, TresFones };

struct TextosTimbre {
    QString Nome, Registro, Endereco, Contato;
};

// The four lines; empty fields keep their separators.
TextosTimbre MontarTimbre(const EmpresaTimbre& e, LinhaRegistro registro = LinhaRegistro::Padrao,
                          LinhaContato contato = LinhaContato::Padrao);

// The logo lookups and the picture loader are the report layer's (the registers' own printouts use them too).
using talvex::report::ArquivoImagem;
using talvex::report::GrupoLogo;
using talvex::report::ProcurarLogo;
using talvex::report::ProcurarMarcaDagua;
// The picture, or ERelatorio naming the key and the file when it cannot be read; an empty lookup gives none.
QImage CarregarImagem(const ArquivoImagem& arquivo);

// The letterhead's elements on a band: the logo box at the left, the four lines centred beside it.
struct BandaTimbre {
    talvex::report::ReportImage* Logo = nullptr;
    talvex::report::ReportLabel *Nome = nullptr, *Registro = nullptr, *Endereco = nullptr, *Contato = nullptr;
};

} // namespace talvex::reports
