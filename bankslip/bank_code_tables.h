#pragma once

#include "bankslip/ruve_boleto_types.h"
#include "bankslip/ruve_tipo_ocorrencia.h"

#include <QString>
#include <QStringView>
#include <span>
#include <vector>

namespace talvex::bankslip {

// A return occurrence: its code, the type it reads as and the bank's text (none for a code without one).
struct OcorrenciaRetorno {
    int codigo;
    TRUVeTipoOcorrencia tipo;
    const char* descricao = nullptr;
};

// The occurrence code of a return as read: blanks around dropped, none "00", a longer one cut to two.
QString codigoOcorrenciaLido(QStringView texto);

// A remittance occurrence and the code the detail writes for it.
struct OcorrenciaRemessa {
    TRUVeTipoOcorrencia tipo;
    int codigo;
};

// A bank's return occurrences with what the look-ups answer outside them: the type of a code the table
// lacks, and the code and text of a type it lacks.
struct TabelaOcorrenciasRetorno {
    std::vector<OcorrenciaRetorno> linhas;
    TRUVeTipoOcorrencia tipoFora = TRUVeTipoOcorrencia::toRetornoOutrasOcorrencias;
    const char* codigoFora = "";
    const char* descricaoFora = "";
    // Whether the code and text of a type come only from rows with a text: a row without one reads a code
    // but gives none back.
    bool tipoSoComDescricao = false;
    // Codes the bank reads as a type it does not give them back for, looked up before the rows.
    std::vector<OcorrenciaRetorno> lidos = {};
    // Types the bank gives a code (and text) back for that its reader does not read so, looked up after the
    // rows: its own, then a list it shares with other banks.
    std::vector<OcorrenciaRetorno> devolvidos = {};
    std::span<const OcorrenciaRetorno> comuns = {};
    // Whether the text of a code read is that of its first row with one, in the order above.
    bool descricaoDoCodigo = false;
    // Whether the text of a type is that of the first row with a text of the code it gives back (among the
    // rows read both ways and given back), which may be another type's, `descricaoFora` for a code without
    // one; none for a type without a code.
    bool textoPeloCodigo = false;
    // Whether a code of zero or less reads as no occurrence at all, before the rows.
    bool nenhumAteZero = false;
};

// A remittance occurrence and its codes in the CNAB 240 and the CNAB 400 layout.
struct OcorrenciaRemessaLayouts {
    TRUVeTipoOcorrencia tipo;
    const char* c240;
    const char* c400;
};

// The four occurrences the plainer CNAB 400 returns read both ways: entry confirmed (02) and refused (03),
// settled (06) and simply written off (07).
const std::vector<OcorrenciaRetorno>& ocorrenciasBasicas();
// The CNAB 240 return occurrences as FEBRABAN's table names them, 02 to 50, each with its text.
const std::vector<OcorrenciaRetorno>& ocorrencias240();

// A bank's remittance occurrences; a code the table lacks reads as registration, a type it lacks writes "01".
// A bank whose records write their own codes reads them only: every type then gives "01".
// The bank's own rows come before the list it shares with most banks.
struct TabelaOcorrenciasRemessa {
    std::vector<OcorrenciaRemessa> linhas;
    bool escreveCodigos = true;
    std::span<const OcorrenciaRemessa> comuns = {};
};

// A motive of a return and the bank's text for it; a row without one drops the code from a shared list.
struct MotivoRejeicao {
    int codigo;
    const char* descricao;
};

// A motive the bank codes in letters ("P1") and its text; a code read matches it trimmed, in capitals.
struct MotivoTexto {
    const char* codigo;
    const char* descricao;
};

// A run of motive codes, both ends included.
struct FaixaMotivos {
    int de;
    int ate;
};

// The motives the occurrence types of a group read: its own rows, then those of a list it shares with other
// banks or groups (its own rows change or add to it). A code neither lists but inside one of the runs of
// `faixas` reads `naFaixa`; any other, `semMotivo` when it is not the table's ("" for none). `letras` are
// the group's codes in letters, read by the look-up of a code as read.
struct GrupoMotivos {
    std::vector<TRUVeTipoOcorrencia> tipos;
    std::vector<MotivoRejeicao> motivos;
    const char* semMotivo = nullptr;
    std::span<const MotivoRejeicao> comuns = {};
    std::vector<FaixaMotivos> faixas = {};
    const char* naFaixa = nullptr;
    std::vector<MotivoTexto> letras = {};
};

// A bank's motive texts in one layout. The first group listing an occurrence type (a group without types
// lists them all) reads its motives. `semMotivo` is the text of a code its group does not list and
// `semGrupo` that of a code of a type no group lists, "%1" standing for the code (null: none). `formato`
// builds the text of a row found, "%1" the code and "%2" the row's text (null: the row's text as it is). A
// code stands in these texts fitted to `largura` digits (0: as it is; a longer one cut to them unless
// `cortaCodigo` is off), or as read with `comoLido`. `porNumero` and `porTexto` say which of the two
// look-ups answer: by number, and by a code as read, which reads a number as the number does and keeps any
// other code as read (trimmed with `aparaTexto`) in the text of a code not listed. With `numeroComoTexto`
// the look-up by number reads the code fitted to `largura` digits as the look-up of a code as read does.
struct TabelaMotivos {
    std::vector<GrupoMotivos> grupos;
    const char* semMotivo = nullptr;
    const char* semGrupo = nullptr;
    const char* formato = nullptr;
    int largura = 2;
    bool porNumero = true;
    bool porTexto = false;
    bool aparaTexto = false;
    bool cortaCodigo = true;
    bool comoLido = false;
    bool numeroComoTexto = false;
};
// The text of a motive code as read under an occurrence type by the table, as the bank class reads it.
QString motivoDoCodigo(const TabelaMotivos& tabela, TRUVeTipoOcorrencia tipo, const QString& codigo);
// The motive code at `indice` (from 0) of a return's motives field, two characters each, as read; a blank
// code, or one past the field's end, reads "00".
QString motivoOuZeros(QStringView motivos, int indice);
// The motive code at `indice` (from 0) of a return's motives field as it stands, blanks included.
QString motivoLido(QStringView motivos, int indice);
// The motive lists many banks share as the CNAB manuals number them, each text after its code ("01-...").
namespace motivosPadrao {
// The refusals of a CNAB 240 entry or instruction, without their codes.
const std::vector<MotivoRejeicao>& rejeicoes240();
// The tariffs and costs debited, 01 to 20.
const std::vector<MotivoRejeicao>& tarifas();
// The motives of a write-off (00 to 90; 15 "Título Excluído").
const std::vector<MotivoRejeicao>& baixas();
// The ways an entry was confirmed.
const std::vector<MotivoRejeicao>& entradas();
// The kinds of a CNAB 400 settlement.
const std::vector<MotivoRejeicao>& liquidacoes400();
// The ways a CNAB 240 title was settled or written off (01 to 37), without their codes.
const std::vector<MotivoRejeicao>& liquidacoes240();
// The tariffs and costs debited, 01 to 20, without their codes.
const std::vector<MotivoRejeicao>& tarifas240();
} // namespace motivosPadrao
// The remittance codes nearly every bank shares: write-off (02), abatement granted (04) and cancelled (05),
// due date changed (06) and protest (09).
const std::vector<OcorrenciaRemessa>& remessaPadrao();
// The codes Itaú's CNAB 400 layout adds to those (07 to 47), which the banks on its layout read back too.
const std::vector<OcorrenciaRemessa>& remessaItau();
// The code of a remittance type in the table (its own rows, then the shared list), "01" (registration) for
// a type it lacks: what the bank's records write, also where its look-ups give every type "01".
QString codigoRemessa(const TabelaOcorrenciasRemessa& tabela, TRUVeTipoOcorrencia tipo);
// The code of a remittance type in the layout's column of the rows; "01" for a type they lack.
QString codigoRemessa(std::span<const OcorrenciaRemessaLayouts> linhas, TRUVeTipoOcorrencia tipo,
                      TRUVeLayoutRemessa layout);

// A bank's occurrence and motive tables and the look-ups of codes, types and texts over them, for
// remittances and returns alike.
class BankCodeTables {
public:
    virtual ~BankCodeTables() = default;
    virtual QString TipoDescontoToString(TRUVeTipoDesconto AValue) = 0;
    virtual QString TipoOcorrenciaToDescricao(TRUVeTipoOcorrencia TipoOcorrencia) = 0;
    virtual TRUVeTipoOcorrencia CodOcorrenciaToTipo(int CodOcorrencia) = 0;
    virtual QString TipoOcorrenciaToCod(TRUVeTipoOcorrencia TipoOcorrencia) = 0;
    virtual QString CodMotivoRejeicaoToDescricao(TRUVeTipoOcorrencia TipoOcorrencia, int CodMotivo) = 0;
    // The bank's own text of a code read from a return, for tables where several codes share one type;
    // empty when the bank has none (the type's text then shows only for the type's own code).
    virtual QString CodOcorrenciaToDescricao(int CodOcorrencia) = 0;
    virtual QString CodMotivoRejeicaoToDescricao(TRUVeTipoOcorrencia TipoOcorrencia,
                                                 const QString& CodMotivo) = 0;
    virtual QString
    CompOcorrenciaOutrosDadosToDescricao(TRUVeComplementoOcorrenciaOutrosDados CompOcorrencia) = 0;
    virtual QString
    CompOcorrenciaOutrosDadosToCodigo(TRUVeComplementoOcorrenciaOutrosDados CompOcorrencia) = 0;
    virtual TRUVeTipoOcorrencia CodOcorrenciaToTipoRemessa(int CodOcorrencia) = 0;
    virtual QString TipoOcorrenciaToCodRemessa(TRUVeTipoOcorrencia TipoOcorrencia) = 0;

protected:
    // The bank's occurrence tables, read by the look-ups of codes, types and texts above; none keeps the
    // generic answers.
    virtual const talvex::bankslip::TabelaOcorrenciasRetorno* OcorrenciasRetorno() = 0;
    virtual const talvex::bankslip::TabelaOcorrenciasRemessa* OcorrenciasRemessa() = 0;
    // The bank's motive texts in the component's layout, read by both CodMotivoRejeicaoToDescricao; none
    // describes no motive.
    virtual const talvex::bankslip::TabelaMotivos* MotivosRejeicao() = 0;
};

} // namespace talvex::bankslip
