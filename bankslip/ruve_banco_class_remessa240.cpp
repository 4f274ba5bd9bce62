// The standard CNAB 240 file and batch headers and trailers and segment S a bank's table changes, filled
// from the assignor, the title and the hooks; segments P, Q and R are filled beside the other codes.
#include "bankslip/bankslip_text.h"
#include "bankslip/cnab_layouts.h"
#include "bankslip/cnab_record.h"
#include "bankslip/cnab_remessa_registro.h"
#include "bankslip/ruve_banco.h"
#include "bankslip/ruve_banco_class.h"
#include "bankslip/ruve_boleto.h"
#include "bankslip/ruve_cedente.h"
#include "bankslip/ruve_titulo.h"

#include <QDateTime>
#include <array>
#include <cstdlib>
#include <initializer_list>
#include <memory>
#include <optional>
#include <vector>

namespace {

using talvex::bankslip::CnabRecordLayout;
using talvex::bankslip::CnabRecordWriter;

using Remessa240Registro = talvex::bankslip::RemessaRegistro;

// The assignor's kind, tax id, agreement, branch and account with their digits and name, as both headers
// carry them.
Remessa240Registro& remessa240Cedente(Remessa240Registro& r, const TRUVeCedente& c,
                                      const QString& tipoInscricao, const QString& agenciaDigito,
                                      const QString& contaDigito) {
    // The digits come in as parameters because hooks such as DefineAgenciaDigito are members this
    // free function can't call. The joint branch and account digit is read straight from the
    // assignor, whereas segment P gets it from DefineDigitoAgenciaConta. The record passed in is
    // returned, so each header goes on chaining its own fields.
    return r.texto("tipoInscricao", tipoInscricao)
        .texto("inscricao", c.CNPJCPF())
        .texto("convenio", c.Convenio)
        .texto("agencia", c.Agencia())
        .texto("agenciaDigito", agenciaDigito)
        .texto("conta", c.Conta())
        .texto("contaDigito", contaDigito)
        .texto("digitoAgenciaConta", c.DigitoVerificadorAgenciaConta)
        .texto("nomeEmpresa", c.Nome);
}

} // namespace

// Tells whether the table has the field and leaves its value to the caller. A constant, blank or
// zero field answers false just as a missing one does, so the same filling code can serve tables
// that differ in which fields they carry.
bool TRUVeBancoClass::CampoPreenchido(const CnabRecordLayout& ALayout, const char* AId) {
    const int i = ALayout.indexOf(AId);
    // A negative index means the table has no such id; it must return here, before the index is
    // cast to unsigned and used on the fields.
    if (i < 0)
        return false;
    const talvex::bankslip::CnabKind kind = ALayout.fields[std::size_t(i)].kind;
    return kind != talvex::bankslip::CnabKind::Constant && kind != talvex::bankslip::CnabKind::Blanks &&
           kind != talvex::bankslip::CnabKind::Zeros;
}

// Fills the bank's own file header table; HeadersPadrao240 calls it only when that table exists.
// AAgora is passed in rather than read here, so that the date and time fields come from one
// instant, the same one the batch header gets.
CnabRecordWriter TRUVeBancoClass::HeaderArquivo240(const CnabRecordLayout& ALayout, int ANumeroRemessa,
                                                   const QDateTime& AAgora) {
    Remessa240Registro r(ALayout, &CampoPreenchido);
    r.contagem("banco", Numero());
    return remessa240Cedente(r, *boleto()->Cedente(), DefineTipoInscricaoCedente(), DefineAgenciaDigito(),
                             DefineContaDigito())
        .texto("nomeBanco", Nome())
        .contagem("remessaRetorno", 1)
        .data("dataGeracao", AAgora.date())
        .hora("horaGeracao", AAgora.time())
        .contagem("numeroArquivo", ANumeroRemessa)
        .contagem("versaoLayout", fpLayoutVersaoArquivo)
        .texto("densidade", fpDensidadeGravacao)
        .registro();
}

// Fills the bank's own batch header table. The batch number 1 must agree with the one written in
// the segments and the batch trailer, and with the single batch declared by TrailerArquivo240.
CnabRecordWriter TRUVeBancoClass::HeaderLote240(const CnabRecordLayout& ALayout, int ANumeroRemessa,
                                                const QDateTime& AAgora) {
    Remessa240Registro r(ALayout, &CampoPreenchido);
    r.contagem("banco", Numero())
        .contagem("lote", 1)
        .texto("operacao", QStringLiteral("R"))
        .contagem("servico", 1)
        .contagem("versaoLayout", fpLayoutVersaoLote);
    return remessa240Cedente(r, *boleto()->Cedente(), DefineTipoInscricaoCedente(), DefineAgenciaDigito(),
                             DefineContaDigito())
        .contagem("numeroArquivo", ANumeroRemessa)
        .data("dataGravacao", AAgora.date())
        .registro();
}

// Spreads one text over the five message fields, 5 to 9, given in that order. It neither counts
// the record nor appends it; the number comes from the caller in ASequencial.
CnabRecordWriter TRUVeBancoClass::SegmentoS240(const CnabRecordLayout& ALayout, const QString& AMovimento,
                                               int ASequencial, QStringView ATexto) {
    return Remessa240Registro(ALayout, &CampoPreenchido)
        .contagem("banco", Numero())
        .contagem("lote", 1)
        .contagem("sequencial", ASequencial)
        .texto("movimento", AMovimento)
        .mensagens({"mensagem5", "mensagem6", "mensagem7", "mensagem8", "mensagem9"}, ATexto)
        .registro();
}

// Describes the invoices of a title, reading at most the first two of its list: with three, the
// third is not written. Ids are set on the writer directly, without asking CampoPreenchido, so the
// layout passed is taken to have them.
CnabRecordWriter TRUVeBancoClass::SegmentoYNotas240(const CnabRecordLayout& ALayout, TRUVeTitulo* ATitulo,
                                                    const QString& AMovimento, int ASequencial) {
    CnabRecordWriter y(ALayout);
    y.setCount("sequencial", ASequencial).set("movimento", AMovimento);
    TRUVeListadeNFes& notas = ATitulo->ListaDadosNFe();
    static const char* const campos[2][4] = {{"numeroNFe1", "valorNFe1", "emissaoNFe1", "chaveNFe1"},
                                             {"numeroNFe2", "valorNFe2", "emissaoNFe2", "chaveNFe2"}};
    // Both limits are needed: the record has two groups of fields, and the list may hold fewer
    // notes. With one note, only the row of campos ending in 1 is used.
    for (int i = 0; i < 2 && i < notas.Count(); ++i)
        y.set(campos[i][0], notas[i]->NumNFe)
            .setAmount(campos[i][1], notas[i]->ValorNFe)
            .setDate(campos[i][2], notas[i]->EmissaoNFe)
            .set(campos[i][3], notas[i]->ChaveNFe);
    // With no second note its access key, 44 digits long, is written as zeros rather than left as
    // the new writer has it. This also happens with an empty list, where the first group stays
    // untouched.
    if (notas.Count() < 2)
        y.set("chaveNFe2", QString(44, QLatin1Char('0')));
    return y;
}

// ARegistrosLote counts records and already includes the batch header and trailer, while
// QtdRegsCobranca counts titles. Both totals are read from the running counters, so this must run
// before ResetContadoresLote.
CnabRecordWriter TRUVeBancoClass::TrailerLote240(const CnabRecordLayout& ALayout, int ARegistrosLote) {
    return Remessa240Registro(ALayout, &CampoPreenchido)
        .contagem("banco", Numero())
        .contagem("lote", 1)
        .contagem("quantidadeRegistros", ARegistrosLote)
        .contagem("quantidadeSimples", QtdRegsCobranca)
        .valor("valorSimples", VlrRegsCobranca)
        .registro();
}

// ARegistrosArquivo is the full count, headers and trailers included; TrailersPadrao240 works it
// out, since it depends on whether the file has a batch.
CnabRecordWriter TRUVeBancoClass::TrailerArquivo240(const CnabRecordLayout& ALayout, int ARegistrosArquivo) {
    return Remessa240Registro(ALayout, &CampoPreenchido)
        .contagem("banco", Numero())
        .contagem("quantidadeLotes", 1)
        .contagem("quantidadeRegistros", ARegistrosArquivo)
        .registro();
}

// Starts a remittance: clears the counters, builds both headers from the bank's tables or the
// generic ones, lets the bank's hook change them, then appends them. It must run before the
// segments, which number their records from those counters.
void TRUVeBancoClass::HeadersPadrao240(const talvex::bankslip::TabelasRemessa240& ATabelas,
                                       int ANumeroRemessa, talvex::bankslip::RemittanceFile& ARemessa) {
    ResetContadoresLote();
    // The account is worked out only when the file header is generic. With a file header table, a
    // generic batch header is handed an empty one.
    const QString conta = ATabelas.headerArquivo ? QString() : ContaHeaderGenerico240();
    // The clock is read once, so the two headers can't disagree when the second or the day changes
    // between them.
    const QDateTime agora = boleto()->Now();
    CnabRecordWriter arquivo = ATabelas.headerArquivo
                                   ? HeaderArquivo240(*ATabelas.headerArquivo, ANumeroRemessa, agora)
                                   : HeaderArquivoGenerico240(ANumeroRemessa, agora, conta);
    CnabRecordWriter lote = ATabelas.headerLote ? HeaderLote240(*ATabelas.headerLote, ANumeroRemessa, agora)
                                                : HeaderLoteGenerico240(ANumeroRemessa, agora, conta);
    // The hook gets both headers before either is appended, as ARemessa then receives their
    // finished lines.
    CompletarHeaders240(arquivo, lote);
    // A layout without batches still has its batch header built, because the hook takes both
    // records, but only the file header is written. ajusteHeaders is not applied on this path.
    if (ATabelas.semLote) {
        arquivo.appendTo(ARemessa);
        return;
    }
    // The adjusting function takes the finished line and its result is what goes into the file, so
    // it sees whatever the hook changed.
    if (ATabelas.ajusteHeaders) {
        ARemessa.append(ATabelas.ajusteHeaders(arquivo.line()));
        ARemessa.append(ATabelas.ajusteHeaders(lote.line()));
        return;
    }
    arquivo.appendTo(ARemessa);
    lote.appendTo(ARemessa);
}

// A bank with its own table of movements has the occurrence looked up there; with fpMovimentos240
// null the general conversion decides.
QString TRUVeBancoClass::DefineMovimento240(TRUVeTitulo* ATitulo) {
    return fpMovimentos240
               ? talvex::bankslip::codigoRemessa(*fpMovimentos240, ATitulo->OcorrenciaOriginal.Tipo)
               : TipoOcorrenciaToCodRemessa(ATitulo->OcorrenciaOriginal.Tipo);
}

// Works as for 240 but looks at its own pointer, so a bank may have a table for one format and use
// the general conversion for the other.
QString TRUVeBancoClass::DefineMovimento400(TRUVeTitulo* ATitulo) {
    return fpMovimentos400
               ? talvex::bankslip::codigoRemessa(*fpMovimentos400, ATitulo->OcorrenciaOriginal.Tipo)
               : TipoOcorrenciaToCodRemessa(ATitulo->OcorrenciaOriginal.Tipo);
}

// Writes all the records of one title: P alone, or P, Q, an optional R and whatever further
// segments the bank adds. The records are numbered and completed first, then appended, and the
// counters that feed later titles and the trailers move last.
void TRUVeBancoClass::SegmentosPadrao240(const talvex::bankslip::TabelasRemessa240& ATabelas,
                                         TRUVeTitulo* ATitulo, talvex::bankslip::RemittanceFile& ARemessa) {
    const QString movimento = DefineMovimento240(ATitulo);
    // The number of the first segment follows one of three schemes. By title, the third title gets
    // 3. With a fixed 3 segments per title, the title at index 2 starts at 3 * 2 + 1 = 7, even if
    // earlier ones wrote fewer. Otherwise it follows the records written: after 5 it is 6.
    const int primeiro =
        ATabelas.numeroDoTitulo ? QtdRegsCobranca + 1
        : ATabelas.segmentosPorTitulo
            ? ATabelas.segmentosPorTitulo * int(boleto()->ListadeBoletos().IndexOf(ATitulo)) + 1
            : QtdRegsLote + 1;
    // When records are numbered by title, a step of zero gives every segment of the title the same
    // number; otherwise each takes the next.
    const int passo = ATabelas.numeroDoTitulo ? 0 : 1;
    CnabRecordWriter p = SegmentoP240(*ATabelas.segmentoP, ATitulo, movimento, primeiro);
    CnabRecordWriter q = SegmentoQ240(*ATabelas.segmentoQ, ATitulo, movimento, primeiro + passo);
    // Appends every segment of the title, so that the bank's line adjustment, if it has one,
    // reaches P, Q, R and the further ones alike.
    const auto acrescentar = [&](const CnabRecordWriter& w) {
        if (ATabelas.ajuste)
            ARemessa.append(ATabelas.ajuste(w.line()));
        else
            w.appendTo(ARemessa);
    };
    // Only P is written here, so the batch grows by one record and one title. Q was built all the
    // same, since the completing hook takes it, and the null tells that hook there is no R.
    if (SoSegmentoP240(ATitulo, movimento)) {
        CompletarSegmentos240(ATitulo, p, q, nullptr);
        acrescentar(p);
        ++QtdRegsLote;
        ++QtdRegsCobranca;
        VlrRegsCobranca += ATitulo->ValorDocumento();
        return;
    }
    // Segment R, when written, made in place: no empty record is made for a title without one.
    const auto escrever = [&](CnabRecordWriter* r) {
        // The hook runs before the further segments are made and before anything is appended, so
        // its changes to P, Q and R reach the file. It must accept a null r.
        CompletarSegmentos240(ATitulo, p, q, r);
        std::vector<CnabRecordWriter> seguintes;
        // Further segments take the numbers after those already used. Starting at 4, P is 4, Q is
        // 5 and R is 6, so they begin at 7, or at 6 without R.
        SegmentosSeguintes240(ATitulo, movimento, primeiro + (r ? 3 : 2) * passo, seguintes);
        // Counted once all are written: a refused title leaves the counters as they were.
        acrescentar(p);
        acrescentar(q);
        if (r)
            acrescentar(*r);
        for (const CnabRecordWriter& s : seguintes)
            acrescentar(s);
        // Counts records here and titles below. A title with P, Q, R and one further segment adds
        // 4 to QtdRegsLote but 1 to QtdRegsCobranca, and its value is added once.
        QtdRegsLote += (r ? 3 : 2) + int(seguintes.size());
        ++QtdRegsCobranca;
        VlrRegsCobranca += ATitulo->ValorDocumento();
    };
    // Segment R needs both a table for it and the hook's consent for this title; the table is
    // tested first, so the hook isn't asked when the bank has none.
    if (ATabelas.segmentoR && ComSegmentoR240(ATitulo)) {
        CnabRecordWriter r = SegmentoR240(*ATabelas.segmentoR, ATitulo, movimento, primeiro + 2 * passo);
        escrever(&r);
    } else {
        escrever(nullptr);
    }
}

// Sets name, district and city again without surrounding spaces, over what SegmentoQ240 put there,
// then splits the postal code. It is for tables that have a separate suffix field.
void TRUVeBancoClass::CompletarSacadoCepComSufixo240(Registro240& AQ, TRUVeTitulo* ATitulo) {
    const TRUVeSacado& s = ATitulo->Sacado();
    AQ.set("nome", s.NomeSacado.trimmed())
        .set("bairro", s.Bairro.trimmed())
        .set("cidade", s.Cidade.trimmed());
    CompletarCepComSufixo240(AQ, ATitulo);
}

void TRUVeBancoClass::CompletarCepComSufixo240(Registro240& AQ, TRUVeTitulo* ATitulo) {
    // The code is reduced to digits first, so that a hyphen can't shift the split: 12345-678 gives
    // 12345 and 678. The qMin keeps sliced within the string, as its start may not pass the end;
    // 1234 gives 1234 and an empty suffix.
    const QString cep = talvex::bankslip::onlyDigits(ATitulo->Sacado().CEP);
    AQ.set("cep", cep.left(5)).set("sufixoCep", cep.sliced(qMin<qsizetype>(5, cep.size())).left(3));
}

// Fills the batch trailer's totals by kind of collection, going through the whole title list
// instead of using the running counters. ACobranca gives the row of campos for a title, from 0 to
// 3, or a negative number to leave the title out; the result indexes the arrays directly, so it
// must stay below 4.
void TRUVeBancoClass::TotaisPorCobranca240(CnabRecordWriter& ALote,
                                           const std::function<int(TRUVeTitulo*)>& ACobranca) {
    static const char* const campos[4][2] = {{"quantidadeSimples", "valorSimples"},
                                             {"quantidadeVinculada", "valorVinculada"},
                                             {"quantidadeCaucionada", "valorCaucionada"},
                                             {"quantidadeDescontada", "valorDescontada"}};
    int quantidade[4] = {};
    Currency total[4];
    TListadeBoletos& titulos = boleto()->ListadeBoletos();
    for (int i = 0; i < titulos.Count(); ++i) {
        const int k = ACobranca(titulos[i]);
        if (k < 0)
            continue;
        ++quantidade[k];
        total[k] += titulos[i]->ValorDocumento();
    }
    // The bank must have remittance tables with a batch trailer, as both pointers are followed
    // unchecked. Only the quantity field of a pair is looked up, so a table that fills it must
    // have the matching value field too.
    const CnabRecordLayout& layout = *LayoutsRemessa240()->trailerLote;
    for (int k = 0; k < 4; ++k)
        if (CampoPreenchido(layout, campos[k][0]))
            ALote.setCount(campos[k][0], quantidade[k]).setAmount(campos[k][1], total[k]);
}

// True when the title has something segment P has no field for: a second or third discount, or a
// fine. The first discount doesn't count, because P carries it.
bool TRUVeBancoClass::ComDescontosOuMulta240(const TRUVeTitulo* ATitulo) {
    return ATitulo->TipoDesconto2 != TRUVeTipoDesconto::tdNaoConcederDesconto ||
           ATitulo->TipoDesconto3 != TRUVeTipoDesconto::tdNaoConcederDesconto || ATitulo->PercentualMulta > 0;
}

// Ends the remittance. The trailers must be built while the counters still hold the totals; only
// then are these cleared, leaving them ready for another file. Twenty segment records give 22 for
// the batch and 24 for the file, or 22 for a file without a batch.
void TRUVeBancoClass::TrailersPadrao240(const talvex::bankslip::TabelasRemessa240& ATabelas,
                                        talvex::bankslip::RemittanceFile& ARemessa) {
    if (ATabelas.semLote) {
        // The file's header, the segments and this trailer.
        CnabRecordWriter lote(talvex::bankslip::cnab240::trailerLote());
        CnabRecordWriter arquivo = TrailerArquivo240(*ATabelas.trailerArquivo, QtdRegsLote + 2);
        // The batch trailer here comes from the standard layout and serves only as the hook's
        // first argument; it is never appended.
        CompletarTrailers240(lote, arquivo);
        ResetContadoresLote();
        arquivo.appendTo(ARemessa);
        return;
    }
    // The batch holds its header, the segments and its trailer; the file both headers and trailers more.
    CnabRecordWriter lote = TrailerLote240(*ATabelas.trailerLote, QtdRegsLote + 2);
    CnabRecordWriter arquivo = TrailerArquivo240(*ATabelas.trailerArquivo, QtdRegsLote + 4);
    // The hook must come after both trailers are built and before they are appended, so that the
    // bank can correct totals such as those by kind of collection.
    CompletarTrailers240(lote, arquivo);
    ResetContadoresLote();
    lote.appendTo(ARemessa);
    arquivo.appendTo(ARemessa);
}

namespace remessa240 {

// Positions in remessa240CamposP and in the array of fields found for segment P, so the three must
// keep the same order: pSequencial is 2 and the name at index 2 is "sequencial". pTotal stays
// last, since it gives the arrays their size.
enum CampoP {
    pBanco,
    pLote,
    pSequencial,
    pMovimento,
    pAgencia,
    pAgenciaDigito,
    pConta,
    pContaDigito,
    pDigitoAgenciaConta,
    pNossoNumero,
    pCarteira,
    pTipoDocumento,
    pEmissao,
    pDistribuicao,
    pNumeroDocumento,
    pVencimento,
    pValor,
    pEspecie,
    pAceite,
    pDataDocumento,
    pCodigoMora,
    pDataMora,
    pMora,
    pCodigoDesconto,
    pDataDesconto,
    pDesconto,
    pIof,
    pAbatimento,
    pUsoEmpresa,
    pCodigoProtesto,
    pDiasProtesto,
    pCodigoBaixa,
    pDiasBaixa,
    pTotal
};
// A name too many doesn't compile, but one too few does and leaves a null pointer at the end, so
// an entry in the enum and its name must be added together and at the same place.
constexpr std::array<const char*, pTotal> remessa240CamposP = {
    "banco",        "lote",          "sequencial",
    "movimento",    "agencia",       "agenciaDigito",
    "conta",        "contaDigito",   "digitoAgenciaConta",
    "nossoNumero",  "carteira",      "tipoDocumento",
    "emissao",      "distribuicao",  "numeroDocumento",
    "vencimento",   "valor",         "especie",
    "aceite",       "dataDocumento", "codigoMora",
    "dataMora",     "mora",          "codigoDesconto",
    "dataDesconto", "desconto",      "iof",
    "abatimento",   "usoEmpresa",    "codigoProtesto",
    "diasProtesto", "codigoBaixa",   "diasBaixa",
};

// Segment Q's positions, bound to the order of remessa240CamposQ in the same way; qTotal must
// remain the last.
enum CampoQ {
    qBanco,
    qLote,
    qSequencial,
    qMovimento,
    qTipoInscricao,
    qInscricao,
    qNome,
    qEndereco,
    qBairro,
    qCep,
    qCidade,
    qUf,
    qTipoInscricaoAvalista,
    qInscricaoAvalista,
    qNomeAvalista,
    qTotal
};
constexpr std::array<const char*, qTotal> remessa240CamposQ = {
    "banco",
    "lote",
    "sequencial",
    "movimento",
    "tipoInscricao",
    "inscricao",
    "nome",
    "endereco",
    "bairro",
    "cep",
    "cidade",
    "uf",
    "tipoInscricaoAvalista",
    "inscricaoAvalista",
    "nomeAvalista",
};

// Segment R's positions, with rTotal as the size. The names below must follow the same order.
enum CampoR { rBanco, rLote, rSequencial, rMovimento, rCodigoMulta, rDataMulta, rMulta, rTotal };
constexpr std::array<const char*, rTotal> remessa240CamposR = {
    "banco", "lote", "sequencial", "movimento", "codigoMulta", "dataMulta", "multa",
};

// A segment's template: the writer every title's record is copied from and the table's fields each title
// fills, found once for the table.
template <std::size_t N> struct Remessa240Modelo {
    // The table, and its fields where they were when found (a table made again in place has others).
    const CnabRecordLayout* layout = nullptr;
    // Where the table's fields are stored and, next, how many there are. Together with the table's
    // address they reveal fields that were moved or replaced, which would leave the pointers in
    // campos stale.
    const talvex::bankslip::CnabField* dados = nullptr;
    std::size_t tamanho = 0;
    // One pointer per position of the segment's enum, null where the table lacks the field or
    // fixes its value. They point into the table itself, so they hold only as long as its fields
    // stay in place.
    std::array<const talvex::bankslip::CnabField*, N> campos{};
    // Empty until the template has been made whole, which is also how an unfinished one is
    // recognized.
    std::optional<CnabRecordWriter> registro;
};

// Whether a kept copy still is the assignor's text: an edit gives the text another address, since the copy
// keeps the old one alive.
Q_ALWAYS_INLINE bool remessa240Mesmo(const QString& guardado, const QString& atual) {
    // Comparing addresses avoids reading the characters. Equal text held in another buffer counts
    // as changed, which costs only a new template. Empty texts are equal by size alone, since
    // their addresses need not match.
    return guardado.size() == atual.size() && (atual.isEmpty() || guardado.constData() == atual.constData());
}

} // namespace remessa240

// The templates of segments P, Q and R together with the assignor's data they were made from. The
// strings are kept as shared copies, which is what makes the comparison by address work.
struct TRUVeBancoClass::Modelos240 {
    // What the assignor's fields are made of (the hooks without a title read only these).
    QString agencia, agenciaDigito, conta, contaDigito, digitoAgenciaConta;
    TRUVeTipoDocumento tipoDocumento = TRUVeTipoDocumento::Tradicional;
    TRUVeResponEmissao responEmissao = TRUVeResponEmissao::tbCliEmite;
    int banco = 0;
    remessa240::Remessa240Modelo<remessa240::pTotal> p;
    remessa240::Remessa240Modelo<remessa240::qTotal> q;
    remessa240::Remessa240Modelo<remessa240::rTotal> r;

    // Must cover everything the hooks called while making a template read. If such a hook comes to
    // depend on another assignor field, that field has to be kept and compared here too, or titles
    // would go on getting the old value.
    Q_ALWAYS_INLINE bool doCedente(const TRUVeCedente& c, int numero) const {
        using remessa240::remessa240Mesmo;
        return remessa240Mesmo(agencia, c.Agencia()) && remessa240Mesmo(conta, c.Conta()) &&
               remessa240Mesmo(agenciaDigito, c.AgenciaDigito) &&
               remessa240Mesmo(contaDigito, c.ContaDigito) &&
               remessa240Mesmo(digitoAgenciaConta, c.DigitoVerificadorAgenciaConta) &&
               tipoDocumento == c.TipoDocumento && responEmissao == c.ResponEmissao && banco == numero;
    }
};

// Gives the templates that fit the current assignor and bank number. Any difference replaces the
// whole set, so all three segments are made again on their next use. A reference obtained earlier
// may not outlive that replacement.
TRUVeBancoClass::Modelos240& TRUVeBancoClass::modelos240() {
    const TRUVeCedente& c = *boleto()->Cedente();
    if (m_modelos240 && m_modelos240->doCedente(c, Numero()))
        return *m_modelos240;
    auto m = std::make_shared<Modelos240>();
    m->agencia = c.Agencia();
    m->conta = c.Conta();
    m->agenciaDigito = c.AgenciaDigito;
    m->contaDigito = c.ContaDigito;
    m->digitoAgenciaConta = c.DigitoVerificadorAgenciaConta;
    m->tipoDocumento = c.TipoDocumento;
    m->responEmissao = c.ResponEmissao;
    m->banco = Numero();
    // Stored only once every value compared by doCedente is in place; the templates in it are
    // still empty and are made when each segment is first asked for.
    m_modelos240 = std::move(m);
    return *m_modelos240;
}

namespace remessa240 {

// The segment's template for the table, made again for another table; `assinante` writes the assignor's
// fields into it.
template <std::size_t N, class Assinante>
const Remessa240Modelo<N>& remessa240Modelo(Remessa240Modelo<N>& m, const CnabRecordLayout& layout,
                                            const std::array<const char*, N>& ids,
                                            bool (*preenche)(const CnabRecordLayout&, const char*),
                                            Assinante assinante) {
    // The kept template serves only if the table is the same object, its fields are where they
    // were and as many, and the record was finished.
    if (m.layout == &layout && m.dados == layout.fields.data() && m.tamanho == layout.fields.size() &&
        m.registro)
        return m;
    // Dropped before campos is overwritten one entry at a time, so that pointers from two tables
    // can't be taken for a finished template if something throws midway.
    m.registro.reset();
    m.layout = nullptr;
    // Each name is looked up once here; afterwards the segments only test a pointer for each
    // title. A null marks a field to skip.
    for (std::size_t i = 0; i < N; ++i)
        m.campos[i] = preenche(layout, ids[i]) ? &layout.field(ids[i]) : nullptr;
    CnabRecordWriter w(layout);
    assinante(w, m.campos);
    // Kept once whole, so that a failure makes it again next time.
    m.registro.emplace(w);
    m.layout = &layout;
    m.dados = layout.fields.data();
    m.tamanho = layout.fields.size();
    return m;
}

} // namespace remessa240

// Copies the template, which already holds what comes from the bank and the assignor, and writes
// the title's values over it. Each field is written only if the table fills it, and its hook is
// not called otherwise.
CnabRecordWriter TRUVeBancoClass::SegmentoP240(const CnabRecordLayout& ALayout, TRUVeTitulo* ATitulo,
                                               const QString& AMovimento, int ASequencial) {
    using namespace remessa240;
    // This function runs only when the template is made, not for each title. Whatever it writes is
    // repeated in later records, so nothing that depends on ATitulo, AMovimento or ASequencial may
    // go in it.
    const auto& m = remessa240Modelo(modelos240().p, ALayout, remessa240CamposP, &CampoPreenchido,
                                     [&](CnabRecordWriter& p, const auto& f) {
                                         const TRUVeCedente* c = boleto()->Cedente();
                                         if (f[pBanco])
                                             p.setCount(*f[pBanco], Numero());
                                         // A remittance is one batch.
                                         if (f[pLote])
                                             p.setCount(*f[pLote], 1);
                                         if (f[pAgencia])
                                             p.set(*f[pAgencia], c->Agencia());
                                         if (f[pAgenciaDigito])
                                             p.set(*f[pAgenciaDigito], DefineAgenciaDigito());
                                         if (f[pConta])
                                             p.set(*f[pConta], c->Conta());
                                         if (f[pContaDigito])
                                             p.set(*f[pContaDigito], DefineContaDigito());
                                         if (f[pDigitoAgenciaConta])
                                             p.set(*f[pDigitoAgenciaConta], DefineDigitoAgenciaConta());
                                         if (f[pTipoDocumento])
                                             p.set(*f[pTipoDocumento], DefineTipoDocumento());
                                         if (f[pEmissao])
                                             p.set(*f[pEmissao], DefineResponsavelEmissao());
                                     });
    const auto& f = m.campos;
    TRUVeTitulo* t = ATitulo;
    // Works on a copy, so that one title's values never remain in the template for the next.
    CnabRecordWriter p(*m.registro);
    if (f[pSequencial])
        p.setCount(*f[pSequencial], ASequencial);
    if (f[pMovimento])
        p.set(*f[pMovimento], AMovimento);
    if (f[pNossoNumero])
        p.set(*f[pNossoNumero], DefineNossoNumero240(t));
    if (f[pCarteira])
        p.set(*f[pCarteira], DefineCaracteristicaTitulo(t));
    if (f[pDistribuicao])
        p.set(*f[pDistribuicao], DefineCarteiraEnvio(t));
    if (f[pNumeroDocumento])
        p.set(*f[pNumeroDocumento], t->NumeroDocumento);
    if (f[pVencimento])
        p.setDate(*f[pVencimento], t->Vencimento());
    if (f[pValor])
        p.setAmount(*f[pValor], t->ValorDocumento());
    if (f[pEspecie])
        p.set(*f[pEspecie], DefineEspecieDoc(t));
    if (f[pAceite])
        p.set(*f[pAceite], DefineAceite(t));
    if (f[pDataDocumento])
        p.setDate(*f[pDataDocumento], t->DataDocumento);
    if (f[pCodigoMora])
        p.set(*f[pCodigoMora], DefineCodigoMoraJuros(t));
    // The hook returns the date already as text in the given format, hence set and not setDate as
    // for the due date.
    if (f[pDataMora])
        p.set(*f[pDataMora], DefineDataMoraJuros(t, QStringLiteral("ddmmyyyy")));
    // A zero or negative charge is written as zero, so no sign reaches the amount field; the
    // discount below is treated the same way.
    if (f[pMora])
        p.setAmount(*f[pMora], t->ValorMoraJuros > 0 ? (long double)t->ValorMoraJuros : 0.0L);
    if (f[pCodigoDesconto])
        p.set(*f[pCodigoDesconto], DefineCodigoDesconto(t));
    if (f[pDataDesconto])
        p.set(*f[pDataDesconto], DefineDataDesconto(t, QStringLiteral("ddmmyyyy")));
    if (f[pDesconto])
        p.setAmount(*f[pDesconto], t->ValorDesconto > Currency(0) ? t->ValorDesconto : Currency(0));
    if (f[pIof])
        p.setAmount(*f[pIof], t->ValorIOF);
    if (f[pAbatimento])
        p.setAmount(*f[pAbatimento], t->ValorAbatimento);
    if (f[pUsoEmpresa])
        p.set(*f[pUsoEmpresa], t->SeuNumero);
    // Protest only with its date and at least a day; otherwise "do not protest".
    const bool protesto = t->DataProtesto().isValid() && t->DiasDeProtesto() >= 1;
    if (f[pCodigoProtesto])
        p.set(*f[pCodigoProtesto], protesto ? DefineTipoDiasProtesto(t) : QStringLiteral("3"));
    // The days follow the same condition as the code, so a title without protest carries zero days
    // whatever its own count says.
    if (f[pDiasProtesto])
        p.setCount(*f[pDiasProtesto], protesto ? t->DiasDeProtesto() : 0);
    // The write-off date must fall after the due date; on the same day, or without a date, the
    // code is 2 and the days field stays as the template has it.
    const bool baixa = t->DataBaixa.isValid() && t->DataBaixa > t->Vencimento();
    if (f[pCodigoBaixa])
        p.set(*f[pCodigoBaixa], baixa ? "1" : "2");
    if (baixa && f[pDiasBaixa]) {
        // Days run from the due date: due on the 10th and written off on the 25th gives 15. Tables
        // differ in the field's kind, so an alphanumeric one gets text fitted to 3 characters and
        // a numeric one a count.
        const qint64 dias = t->Vencimento().daysTo(t->DataBaixa);
        if (f[pDiasBaixa]->kind == talvex::bankslip::CnabKind::Alpha)
            p.set(*f[pDiasBaixa], talvex::bankslip::fitLeft(QString::number(dias), 3));
        else
            p.setCount(*f[pDiasBaixa], dias);
    }
    return p;
}

// Describes the payer and the guarantor. Only the bank and batch numbers come from the template,
// as the rest changes with each title. The postal code is written as the payer has it;
// CompletarCepComSufixo240 splits it for tables with a suffix field.
CnabRecordWriter TRUVeBancoClass::SegmentoQ240(const CnabRecordLayout& ALayout, TRUVeTitulo* ATitulo,
                                               const QString& AMovimento, int ASequencial) {
    using namespace remessa240;
    const auto& m = remessa240Modelo(modelos240().q, ALayout, remessa240CamposQ, &CampoPreenchido,
                                     [&](CnabRecordWriter& q, const auto& f) {
                                         if (f[qBanco])
                                             q.setCount(*f[qBanco], Numero());
                                         if (f[qLote])
                                             q.setCount(*f[qLote], 1);
                                     });
    const auto& f = m.campos;
    const TRUVeSacado& s = ATitulo->Sacado();
    CnabRecordWriter q(*m.registro);
    if (f[qSequencial])
        q.setCount(*f[qSequencial], ASequencial);
    if (f[qMovimento])
        q.set(*f[qMovimento], AMovimento);
    if (f[qTipoInscricao])
        q.set(*f[qTipoInscricao], DefineTipoInscricaoSacado240(ATitulo));
    if (f[qInscricao])
        q.set(*f[qInscricao], s.CNPJCPF);
    if (f[qNome])
        q.set(*f[qNome], s.NomeSacado);
    if (f[qEndereco])
        q.set(*f[qEndereco], DefineEnderecoSacado240(ATitulo));
    if (f[qBairro])
        q.set(*f[qBairro], s.Bairro);
    if (f[qCep])
        q.set(*f[qCep], s.CEP);
    if (f[qCidade])
        q.set(*f[qCidade], s.Cidade);
    if (f[qUf])
        q.set(*f[qUf], s.UF);
    if (f[qTipoInscricaoAvalista])
        q.set(*f[qTipoInscricaoAvalista], DefineTipoInscricaoAvalista(ATitulo));
    if (f[qInscricaoAvalista])
        q.set(*f[qInscricaoAvalista], s.SacadoAvalista.CNPJCPF);
    if (f[qNomeAvalista])
        q.set(*f[qNomeAvalista], s.SacadoAvalista.NomeAvalista);
    return q;
}

// Carries the fine. The code and date come from hooks, and only the fields the table fills are
// touched. SegmentosPadrao240 asks for this record only after ComSegmentoR240 accepts the title.
CnabRecordWriter TRUVeBancoClass::SegmentoR240(const CnabRecordLayout& ALayout, TRUVeTitulo* ATitulo,
                                               const QString& AMovimento, int ASequencial) {
    using namespace remessa240;
    const auto& m = remessa240Modelo(modelos240().r, ALayout, remessa240CamposR, &CampoPreenchido,
                                     [&](CnabRecordWriter& r, const auto& f) {
                                         if (f[rBanco])
                                             r.setCount(*f[rBanco], Numero());
                                         if (f[rLote])
                                             r.setCount(*f[rLote], 1);
                                     });
    const auto& f = m.campos;
    CnabRecordWriter r(*m.registro);
    if (f[rSequencial])
        r.setCount(*f[rSequencial], ASequencial);
    if (f[rMovimento])
        r.set(*f[rMovimento], AMovimento);
    if (f[rCodigoMulta])
        r.set(*f[rCodigoMulta], DefineCodigoMulta(ATitulo));
    if (f[rDataMulta])
        r.set(*f[rDataMulta], DefineDataMulta(ATitulo, QStringLiteral("ddmmyyyy")));
    // The value is the fine's percentage, not a sum of money, though it goes through setAmount;
    // anything not above zero is written as zero.
    if (f[rMulta])
        r.setAmount(*f[rMulta], ATitulo->PercentualMulta > 0 ? (long double)ATitulo->PercentualMulta : 0.0L);
    return r;
}
