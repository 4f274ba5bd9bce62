/*
 * Fills the in-memory tables that the DANFE report layouts read, each from one part of an
 * electronic invoice. SetNFe takes a private copy of the document, and CarregaDadosNFe then runs
 * the loaders one after another over that copy. A loader redefines its table, appends its rows and
 * writes texts already formatted for print, while the owning DANFE object supplies the display
 * options and the composed notes. Column sizes matter, because compound texts are assembled from
 * the stored, already cut values. The loaders dereference the copy without a test of their own and
 * one reads a table filled by another, so they must run through CarregaDadosNFe and in its order.
 */
#include "fiscal/nfe/print/danfe_dados.h"

#include "fiscal/dfe/conversao_legada.h"
#include "fiscal/dfe/dfe_utils_doc.h"
#include "fiscal/nfe/conversao_nfe.h"
#include "fiscal/nfe/nfe_component.h"
#include "fiscal/nfe/nfe_model.h"
#include "fiscal/nfe/nfe_proc.h"
#include "fiscal/nfe/print/danfe_dados_formatos.h"
#include "fiscal/nfe/print/danfe_nfe.h"
#include "platform/xml/xml_util.h"

#include <QRegularExpression>

using namespace talvex::nfe::danfe;
using namespace RUVeNFeConversao;
using talvex::report::MemoryTable;

namespace {

// Plain decimal digits without grouping or padding: series 1 gives "1", not "001". Padded document
// numbers come from FormatarNumeroDocumentoFiscal instead.
QString inteiro(qint64 v) {
    return QString::number(v);
}

// The row's text as stored (cut to its size), trimmed: the compound texts are built from these.
QString lido(MemoryTable& t, const char* campo) {
    // Reads the current row, so the caller must have appended it and set the field before asking
    // for it; a value set later does not reach a text already composed.
    return t.FieldByName(QLatin1String(campo)).AsString().trimmed();
}

// Sizes are limits on what a layout can show. DEmi has 19 characters because an NFC-e stores date
// and time there ("dd/mm/yyyy hh:nn:ss" is exactly 19), while DSaiEnt holds a date alone in 10.
// Mod_ is also read back by CarregaDestinatario, so renaming or shortening it affects the consumer
// text.
void definirIdentificacao(MemoryTable& t) {
    definirTabela(t, {{"Id", Texto, 44},
                      {"Versao", Numero},
                      {"Chave", Texto, 60},
                      {"cUF", Texto, 2},
                      {"cNF", Texto, 9},
                      {"NatOp", Texto, 60},
                      {"IndPag", Texto, 1},
                      {"Mod_", Texto, 2},
                      {"Serie", Texto, 3},
                      {"NNF", Texto, 11},
                      {"DEmi", Texto, 19},
                      {"DSaiEnt", Texto, 10},
                      {"TpNF", Texto, 1},
                      {"CMunFG", Texto, 7},
                      {"TpImp", Texto, 1},
                      {"TpEmis", Texto, 1},
                      {"CDV", Texto, 1},
                      {"TpAmb", Texto, 1},
                      {"FinNFe", Texto, 1},
                      {"ProcEmi", Texto, 1},
                      {"VerProc", Texto, 6},
                      {"HoraSaida", Texto, 10},
                      {"MensagemFiscal", Texto, 200},
                      {"URL", Texto, 1000},
                      {"xPed", Texto, 20}});
}

// DADOS_ENDERECO is composed by CarregaEmitente from the other columns of the same row, so
// shortening one of those also shortens the printed address block.
void definirEmitente(MemoryTable& t) {
    definirTabela(t, {{"CNPJ", Texto, 18},      {"XNome", Texto, 60},
                      {"XFant", Texto, 60},     {"XLgr", Texto, 60},
                      {"Nro", Texto, 60},       {"XCpl", Texto, 60},
                      {"XBairro", Texto, 60},   {"CMun", Texto, 7},
                      {"XMun", Texto, 60},      {"UF", Texto, 2},
                      {"CEP", Texto, 9},        {"CPais", Texto, 4},
                      {"XPais", Texto, 60},     {"Fone", Texto, 17},
                      {"IE", Texto, 15},        {"IM", Texto, 15},
                      {"IEST", Texto, 15},      {"CRT", Texto, 1},
                      {"DESCR_CST", Texto, 30}, {"DADOS_ENDERECO", Texto, 1000}});
}

// CNPJCPF is wider here than in the other tables because it can also hold the identification of a
// foreign recipient, which is stored without a mask. Consumidor is composed from the other columns
// and stays empty unless the model is 65.
void definirDestinatario(MemoryTable& t) {
    definirTabela(t, {{"CNPJCPF", Texto, 20},
                      {"IE", Texto, 18},
                      {"XNome", Texto, 60},
                      {"XLgr", Texto, 60},
                      {"Nro", Texto, 60},
                      {"XCpl", Texto, 60},
                      {"XBairro", Texto, 60},
                      {"CMun", Texto, 7},
                      {"XMun", Texto, 60},
                      {"UF", Texto, 2},
                      {"CEP", Texto, 9},
                      {"CPais", Texto, 4},
                      {"XPais", Texto, 60},
                      {"Fone", Texto, 17},
                      {"Consumidor", Texto, 400}});
}

// One structure serves both the pickup and the delivery place, so a change here reaches both
// tables.
void definirLocal(MemoryTable& t) {
    definirTabela(t, {{"CNPJ", Texto, 18},
                      {"XLgr", Texto, 60},
                      {"Nro", Texto, 60},
                      {"XCpl", Texto, 60},
                      {"XBairro", Texto, 60},
                      {"CMun", Texto, 7},
                      {"XMun", Texto, 60},
                      {"UF", Texto, 2},
                      {"XNome", Texto, 60},
                      {"CEP", Texto, 9},
                      {"XPais", Texto, 60},
                      {"Fone", Texto, 17},
                      {"IE", Texto, 15},
                      {"CPais", Texto, 4}});
}

void definirTransportador(MemoryTable& t) {
    definirTabela(t, {{"ModFrete", Texto, 20},
                      {"CNPJCPF", Texto, 18},
                      {"XNome", Texto, 60},
                      {"IE", Texto, 15},
                      {"XEnder", Texto, 60},
                      {"XMun", Texto, 60},
                      {"UF", Texto, 2}});
}

void definirVeiculo(MemoryTable& t) {
    definirTabela(t, {{"PLACA", Texto, 8}, {"UF", Texto, 2}, {"RNTC", Texto, 20}});
}

void definirVolumes(MemoryTable& t) {
    definirTabela(t, {{"QVol", Numero},
                      {"Esp", Texto, 60},
                      {"Marca", Texto, 60},
                      {"NVol", Texto, 60},
                      {"PesoL", Numero},
                      {"PesoB", Numero}});
}

// The column order is part of the contract: CarregaISSQN appends its values by position, not by
// name.
void definirISSQN(MemoryTable& t) {
    definirTabela(
        t,
        {{"vSERV", Numero}, {"vBC", Numero}, {"vISS", Numero}, {"vDescIncond", Numero}, {"vISSRet", Numero}});
}

// The first 19 columns, VBC to VIPIDevol, are filled by position in CarregaCalculoImposto, so
// inserting or moving one there shifts amounts into the wrong column without an error. The six
// from VTotTrib on are set by name and may change places among themselves.
void definirCalculoImposto(MemoryTable& t) {
    definirTabela(t, {{"VBC", Numero},       {"VICMS", Numero},          {"VBCST", Numero},
                      {"VST", Numero},       {"VProd", Numero},          {"VFrete", Numero},
                      {"VSeg", Numero},      {"VDesc", Numero},          {"vICMSDeson", Numero},
                      {"VII", Numero},       {"VIPI", Numero},           {"VPIS", Numero},
                      {"VCOFINS", Numero},   {"VOutro", Numero},         {"VNF", Numero},
                      {"VFCP", Numero},      {"VFCPST", Numero},         {"VFCPSTRet", Numero},
                      {"VIPIDevol", Numero}, {"VTotTrib", Numero},       {"ValorApagar", Numero},
                      {"VTribPerc", Numero}, {"VTribFonte", Texto, 100}, {"vTroco", Numero},
                      {"vTotPago", Numero}});
}

void definirDuplicatas(MemoryTable& t) {
    definirTabela(t, {{"NDup", Texto, 60}, {"DVenc", Texto, 10}, {"VDup", Numero}, {"ChaveNFe", Texto, 50}});
}

// iForma keeps the payment indicator as a number beside its printed caption in Pagamento, so a
// layout can test the value without comparing texts.
void definirFatura(MemoryTable& t) {
    definirTabela(t, {{"iForma", Inteiro},
                      {"Pagamento", Texto, 20},
                      {"nFat", Texto, 60},
                      {"vOrig", Numero},
                      {"vDesc", Numero},
                      {"vLiq", Numero}});
}

void definirPagamento(MemoryTable& t) {
    definirTabela(t, {{"tPag", Texto, 50},
                      {"vPag", Numero},
                      {"CNPJ", Texto, 50},
                      {"tBand", Texto, 50},
                      {"cAut", Texto, 20},
                      {"vTroco", Numero}});
}

// OBS holds the whole composed note in a single row. LinhasOBS is not a line count: it is 1 when
// there is text and 0 when there is none.
void definirInformacoesAdicionais(MemoryTable& t) {
    definirTabela(t, {{"OBS", Texto, 6900}, {"LinhasOBS", Inteiro}, {"MensagemSEFAZ", Texto, 200}});
}

// From layout 4.00 on, the invoice block takes a fixed caption instead of one chosen by the
// payment indicator; CarregaFatura is where this matters.
bool layout4(const TNFe& n) {
    return n.infNFe.Versao >= 4;
}

} // namespace

TRUVeNFeFRClass::TRUVeNFeFRClass(TRUVeNFeDANFEClass* AOwner) : FOwner(AOwner) {
    // The loaders read options through FOwner without testing it, so a missing owner is refused
    // here, before any table is built.
    if (!FOwner)
        throw ERUVeException(QStringLiteral("O módulo de dados do DANFE precisa do seu DANFE"));
    // Gives the tables their columns at construction, so that fields can be looked up by name
    // before a document has been loaded.
    definirDatasets();
}

TRUVeNFeFRClass::~TRUVeNFeFRClass() = default;

// Stores a deep copy, so later changes to the caller's object are not seen until it is set again.
// The tables are not touched: they keep the previous document until CarregaDadosNFe runs. Null
// drops the copy.
void TRUVeNFeFRClass::SetNFe(const TNFe* ANFe) {
    if (!ANFe) {
        FNFe.reset();
        return;
    }
    // Passing back the object's own copy changes nothing and keeps pointers to it valid. A
    // caller's separate object is copied every time, even if it was the last one set, so its
    // changes are picked up.
    if (ANFe == FNFe.get())
        return;
    // The copy is completed before it replaces the current one, so an exception during Assign
    // leaves the previous document in place.
    auto copia = std::make_unique<TNFe>();
    copia->Assign(*ANFe);
    FNFe = std::move(copia);
}

// Null when the owner is linked to no component or to one of another type; callers must test the
// result.
TRUVeNFe* TRUVeNFeFRClass::componente() const {
    return dynamic_cast<TRUVeNFe*>(FOwner->RUVeNFe());
}

// The order is tied to the array in Dataset, which pairs names and tables by index. A new table
// needs an entry at the same position in both lists.
QStringList TRUVeNFeFRClass::NomesDatasets() {
    return {QStringLiteral("Identificacao"), QStringLiteral("Emitente"),
            QStringLiteral("Destinatario"),  QStringLiteral("DadosProdutos"),
            QStringLiteral("Parametros"),    QStringLiteral("CalculoImposto"),
            QStringLiteral("Transportador"), QStringLiteral("Veiculo"),
            QStringLiteral("Volumes"),       QStringLiteral("Duplicatas"),
            QStringLiteral("ISSQN"),         QStringLiteral("LocalRetirada"),
            QStringLiteral("LocalEntrega"),  QStringLiteral("Fatura"),
            QStringLiteral("Pagamento"),     QStringLiteral("InformacoesAdicionais"),
            QStringLiteral("Eventos"),       QStringLiteral("Inutilizacao")};
}

// Finds a table by name, ignoring case: "veiculo" matches entry 7 of the names and returns
// &FVeiculo. The pointer refers to a member of this object, so it must not be deleted or kept
// beyond the object's life. An unknown name gives null.
TRUVeNFeFRClass::Tabela* TRUVeNFeFRClass::Dataset(const QString& ANome) {
    Tabela* tabelas[] = {&FIdentificacao, &FEmitente,       &FDestinatario,  &FDadosProdutos,
                         &FParametros,    &FCalculoImposto, &FTransportador, &FVeiculo,
                         &FVolumes,       &FDuplicatas,     &FISSQN,         &FLocalRetirada,
                         &FLocalEntrega,  &FFatura,         &FPagamento,     &FInformacoesAdicionais,
                         &FEventos,       &FInutilizacao};
    const QStringList nomes = NomesDatasets();
    // The bound comes from the name list, so a name added without its table would make the index
    // run past the end of the array.
    for (qsizetype i = 0; i < nomes.size(); ++i)
        if (nomes[i].compare(ANome, Qt::CaseInsensitive) == 0)
            return tabelas[i];
    return nullptr;
}

// FEventos and FInutilizacao get no columns here; the same definition functions are used again by
// the loaders, so the structure before and after a load stays the same.
void TRUVeNFeFRClass::definirDatasets() {
    definirIdentificacao(FIdentificacao);
    definirEmitente(FEmitente);
    definirDestinatario(FDestinatario);
    definirDadosProdutos(FDadosProdutos);
    definirParametros(FParametros);
    definirCalculoImposto(FCalculoImposto);
    definirTransportador(FTransportador);
    definirVeiculo(FVeiculo);
    definirVolumes(FVolumes);
    definirDuplicatas(FDuplicatas);
    definirISSQN(FISSQN);
    definirLocal(FLocalRetirada);
    definirLocal(FLocalEntrega);
    definirFatura(FFatura);
    definirPagamento(FPagamento);
    definirInformacoesAdicionais(FInformacoesAdicionais);
}

// Removes the rows but leaves the columns. FParametros is left out because CarregaDadosNFe reloads
// it even without a document; FEventos and FInutilizacao are left out because they do not belong
// to the invoice data.
void TRUVeNFeFRClass::esvaziarDadosNFe() {
    for (Tabela* t : {&FIdentificacao, &FEmitente, &FDestinatario, &FDadosProdutos, &FCalculoImposto,
                      &FTransportador, &FVeiculo, &FVolumes, &FDuplicatas, &FISSQN, &FLocalRetirada,
                      &FLocalEntrega, &FFatura, &FPagamento, &FInformacoesAdicionais})
        t->EmptyDataSet();
}

void TRUVeNFeFRClass::CarregaDadosNFe() {
    // Without a document the other loaders would dereference a null FNFe, so the tables are
    // emptied to keep a previous invoice from being printed, and the parameters alone are loaded.
    if (!FNFe) {
        esvaziarDadosNFe();
        CarregaParametros();
        return;
    }
    CarregaParametros();
    // Must come before CarregaDestinatario, which reads the model from this table to decide
    // whether to compose the consumer text.
    CarregaIdentificacao();
    CarregaEmitente();
    CarregaDestinatario();
    CarregaDadosProdutos();
    CarregaCalculoImposto();
    CarregaTransportador();
    CarregaVeiculo();
    CarregaVolumes();
    CarregaDuplicatas();
    CarregaISSQN();
    CarregaLocalRetirada();
    CarregaLocalEntrega();
    CarregaFatura();
    CarregaPagamento();
    CarregaInformacoesAdicionais();
}

void TRUVeNFeFRClass::CarregaIdentificacao() {
    // No loader clears its rows by any other call, so loading a second document relies on this
    // redefinition to discard the rows of the first.
    definirIdentificacao(FIdentificacao);
    const TNFe& n = *FNFe;
    const TIde& ide = n.Ide;
    Tabela& t = FIdentificacao;
    t.Append();
    // The identifier carries the prefix "NFe" before the key; dropping the non-digits leaves the
    // 44 characters the column holds.
    t.FieldByName("Id").SetAsString(talvex::dfe::onlyDigits(n.infNFe.ID));
    t.FieldByName("Versao").SetAsFloat(n.infNFe.Versao);
    t.FieldByName("Chave").SetAsString(RUVeDFeUtil::FormatarChaveAcesso(n.infNFe.ID));
    t.FieldByName("cUF").SetAsString(inteiro(ide.cUF));
    t.FieldByName("cNF").SetAsString(inteiro(ide.cNF));
    t.FieldByName("NatOp").SetAsString(ide.natOp);
    t.FieldByName("IndPag").SetAsString(IndicadorPagamentoToStr(ide.indPag));
    t.FieldByName("Mod_").SetAsString(inteiro(ide.modelo));
    t.FieldByName("Serie").SetAsString(inteiro(ide.serie));
    // The owner's option chooses between the formatted number and the plain digits; the 11
    // characters of the column leave room for nine digits and two separators.
    t.FieldByName("NNF").SetAsString(FOwner->FormatarNumeroDocumento
                                         ? RUVeDFeUtil::FormatarNumeroDocumentoFiscal(inteiro(ide.nNF))
                                         : inteiro(ide.nNF));
    // Model 65 is the NFC-e, whose receipt shows the time of issue as well as the date; other
    // models show the date alone.
    const bool nfce = ide.modelo == 65;
    t.FieldByName("DEmi").SetAsString(nfce ? FormatarDataHora(ide.dEmi) : FormatarData(ide.dEmi));
    t.FieldByName("DSaiEnt").SetAsString(FormatarData(ide.dSaiEnt));
    t.FieldByName("TpNF").SetAsString(RUVeDFeConversao::TpNFToStr(ide.tpNF));
    t.FieldByName("CMunFG").SetAsString(inteiro(ide.cMunFG));
    t.FieldByName("TpImp").SetAsString(RUVeDFeConversao::TpImpToStr(ide.tpImp));
    t.FieldByName("TpEmis").SetAsString(RUVeDFeConversao::TpEmisToStr(ide.tpEmis));
    t.FieldByName("CDV").SetAsString(inteiro(ide.cDV));
    t.FieldByName("TpAmb").SetAsString(RUVeDFeConversao::TpAmbToStr(ide.tpAmb));
    t.FieldByName("FinNFe").SetAsString(FinalidadeNFeToStr(ide.finNFe));
    t.FieldByName("ProcEmi").SetAsString(RUVeDFeConversao::ProcEmiToStr(ide.procEmi));
    t.FieldByName("VerProc").SetAsString(ide.verProc);

    // Layout 2.00 kept the exit time apart from the exit date.
    const QTime zero(0, 0);
    QTime hora;
    // The version is compared as an integer, 2.00 becoming 200, which avoids an equality test on a
    // floating-point value. For other versions the time is taken from the exit date-time, if there
    // is one.
    if (talvex::nfe::versaoInteira(n.infNFe.Versao) == 200)
        hora = ide.hSaiEnt;
    else if (ide.dSaiEnt.isValid())
        hora = ide.dSaiEnt.time();
    // Midnight counts as "no time given", because a date without a time also reads as 00:00. An
    // exit at exactly 00:00:00 therefore prints blank, while 00:00:01 is printed.
    t.FieldByName("HoraSaida").SetAsString(hora.isValid() && hora != zero ? FormatarHora(hora) : QString());

    if (nfce) {
        QString msg;
        // Pending means issued in a contingency mode and still without a protocol number. Once the
        // protocol is present the notice disappears, even though the emission type remains a
        // contingency one.
        if (ide.tpEmis != TRUVeTipoEmissao::teNormal && n.procNFe().nProt.isEmpty())
            msg = QStringLiteral("EMITIDA EM CONTINGÊNCIA\r\nPendente de autorização");
        if (ide.tpAmb == TRUVeTipoAmbiente::taHomologacao)
            msg += QStringLiteral("\r\n\r\nEMITIDA EM AMBIENTE DE HOMOLOGAÇÃO - SEM VALOR FISCAL");
        // The test-environment notice starts with two line breaks to stand apart from the
        // contingency notice. When it is alone, trimming removes those leading breaks.
        t.FieldByName("MensagemFiscal").SetAsString(msg.trimmed());
        // The address recorded in the document takes precedence; the component is asked only when
        // that is empty. Without a component of the right type the field stays empty.
        QString url = n.infNFeSupl.urlChave;
        if (url.isEmpty())
            if (TRUVeNFe* c = componente())
                url = c->GetURLConsultaNFCe(ide.cUF, ide.tpAmb, talvex::nfe::versaoInteira(n.infNFe.Versao));
        t.FieldByName("URL").SetAsString(url);
    } else {
        // Other models get explicit empty texts in the two NFC-e fields. The purchase order is
        // loaded in this branch only, so xPed stays unset for an NFC-e.
        t.FieldByName("MensagemFiscal").SetAsString(QString());
        t.FieldByName("URL").SetAsString(QString());
        t.FieldByName("xPed").SetAsString(n.compra.xPed);
    }
}

void TRUVeNFeFRClass::CarregaEmitente() {
    definirEmitente(FEmitente);
    const TEmit& e = FNFe->Emit;
    const TenderEmit& end = e.EnderEmit;
    Tabela& t = FEmitente;
    t.Append();
    t.FieldByName("CNPJ").SetAsString(FormatarCNPJouCPF(e.CNPJCPF));
    // Both names go to the owner, which decides what is printed as the name; XFant still holds the
    // trade name as the document has it.
    t.FieldByName("XNome").SetAsString(FOwner->ManterNomeImpresso(e.xNome, e.xFant));
    t.FieldByName("XFant").SetAsString(e.xFant);
    t.FieldByName("XLgr").SetAsString(end.xLgr);
    t.FieldByName("Nro").SetAsString(end.nro);
    t.FieldByName("XCpl").SetAsString(end.xCpl);
    t.FieldByName("XBairro").SetAsString(end.xBairro);
    t.FieldByName("CMun").SetAsString(inteiro(end.cMun));
    t.FieldByName("XMun").SetAsString(FormatarNomeCidade(end.xMun));
    t.FieldByName("UF").SetAsString(end.UF);
    t.FieldByName("CEP").SetAsString(FormatarCEP(end.CEP));
    t.FieldByName("CPais").SetAsString(inteiro(end.cPais));
    t.FieldByName("XPais").SetAsString(end.xPais);
    t.FieldByName("Fone").SetAsString(FormatarFone(end.fone));
    t.FieldByName("IE").SetAsString(e.IE);
    t.FieldByName("IM").SetAsString(e.IM);
    t.FieldByName("IEST").SetAsString(e.IEST);
    t.FieldByName("CRT").SetAsString(CRTToStr(e.CRT));
    // MEI is grouped with Simples Nacional, so the column heading mentions CSOSN for both; other
    // regimes show "CST" alone.
    const bool simples = e.CRT == TDFeCRT::crtSimplesNacional || e.CRT == TDFeCRT::crtMEI;
    t.FieldByName("DESCR_CST").SetAsString(simples ? QStringLiteral("CSOSN / CST") : QStringLiteral("CST"));

    // Composed from the stored fields, so the masks and cuts applied above are already in it. With
    // a complement the start reads "RUA A, 10, SALA 2 - CENTRO"; without one the second comma is
    // left out too. Lines are separated by a lone CR here, unlike the CR LF used in the notes.
    QString ender = lido(t, "XLgr") + QStringLiteral(", ") + lido(t, "Nro");
    if (!lido(t, "XCpl").isEmpty())
        ender += QStringLiteral(", ") + lido(t, "XCpl");
    ender += QStringLiteral(" - ") + lido(t, "XBairro") + QStringLiteral(" - ") + lido(t, "XMun") +
             QStringLiteral(" - ") + lido(t, "UF") + QStringLiteral(" - CEP: ") + lido(t, "CEP") +
             QStringLiteral("\r Fone: ") + lido(t, "Fone");
    // Site and e-mail come from the owner's settings, not from the document, and each adds a line
    // only when it is not blank.
    if (!FOwner->Site.trimmed().isEmpty())
        ender += u'\r' + FOwner->Site.trimmed();
    if (!FOwner->Email.trimmed().isEmpty())
        ender += u'\r' + FOwner->Email.trimmed();
    t.FieldByName("DADOS_ENDERECO").SetAsString(ender);
}

void TRUVeNFeFRClass::CarregaDestinatario() {
    definirDestinatario(FDestinatario);
    const TDest& d = FNFe->Dest;
    const TEnderDest& end = d.EnderDest;
    Tabela& t = FDestinatario;
    t.Append();
    // A foreign identification wins over CNPJ or CPF and is stored without a mask, since it
    // follows neither format.
    const bool estrangeiro = !d.idEstrangeiro.isEmpty();
    t.FieldByName("CNPJCPF").SetAsString(estrangeiro ? d.idEstrangeiro : FormatarCNPJouCPF(d.CNPJCPF));
    t.FieldByName("IE").SetAsString(d.IE);
    t.FieldByName("XNome").SetAsString(d.xNome);
    t.FieldByName("XLgr").SetAsString(end.xLgr);
    t.FieldByName("Nro").SetAsString(end.nro);
    t.FieldByName("XCpl").SetAsString(end.xCpl);
    t.FieldByName("XBairro").SetAsString(end.xBairro);
    t.FieldByName("CMun").SetAsString(inteiro(end.cMun));
    t.FieldByName("XMun").SetAsString(FormatarNomeCidade(end.xMun));
    t.FieldByName("UF").SetAsString(end.UF);
    t.FieldByName("CEP").SetAsString(FormatarCEP(end.CEP));
    t.FieldByName("CPais").SetAsString(inteiro(end.cPais));
    t.FieldByName("XPais").SetAsString(end.xPais);
    t.FieldByName("Fone").SetAsString(FormatarFone(end.fone));

    QString consumidor;
    // The model is read from the identification table rather than from the document, which is why
    // that table must already have its row.
    if (FIdentificacao.FieldByName("Mod_").AsString() == u"65") {
        // The "not identified" case tests the stored, formatted document, so it relies on
        // FormatarCNPJouCPF giving a blank text for a blank document.
        const QString doc = lido(t, "CNPJCPF"), nome = lido(t, "XNome");
        if (estrangeiro)
            consumidor = QStringLiteral("ESTRANGEIRO: ") + doc + u' ' + nome;
        else if (doc.isEmpty())
            consumidor = QStringLiteral("CONSUMIDOR NÃO IDENTIFICADO");
        else
            consumidor = (d.CNPJCPF.size() == 11 ? QStringLiteral("CONSUMIDOR CPF: ")
                                                 : QStringLiteral("CONSUMIDOR CNPJ: ")) +
                         doc + u' ' + nome;
        // Each address part starts its own line with a CR. The street decides for the number as
        // well, and the city for the district and state: with an empty city, neither of those two
        // is printed.
        if (!lido(t, "XLgr").isEmpty())
            consumidor += u'\r' + lido(t, "XLgr") + QStringLiteral(", ") + lido(t, "Nro");
        if (!lido(t, "XCpl").isEmpty())
            consumidor += u'\r' + lido(t, "XCpl");
        if (!lido(t, "XMun").isEmpty())
            consumidor +=
                u'\r' + lido(t, "XBairro") + QStringLiteral(" - ") + lido(t, "XMun") + u'/' + lido(t, "UF");
    }
    t.FieldByName("Consumidor").SetAsString(consumidor);
}

namespace {

// Shared by pickup and delivery. The street decides whether the place exists: without it the table
// keeps its columns but gets no row, even if other fields are filled, so a layout can hide the
// block by the absence of rows.
void carregarLocal(MemoryTable& t, const TLocal& l) {
    definirLocal(t);
    if (l.xLgr.isEmpty())
        return;
    t.Append();
    t.FieldByName("CNPJ").SetAsString(FormatarCNPJouCPF(l.CNPJCPF));
    t.FieldByName("XLgr").SetAsString(l.xLgr);
    t.FieldByName("Nro").SetAsString(l.nro);
    t.FieldByName("XCpl").SetAsString(l.xCpl);
    t.FieldByName("XBairro").SetAsString(l.xBairro);
    t.FieldByName("CMun").SetAsString(inteiro(l.cMun));
    t.FieldByName("XMun").SetAsString(FormatarNomeCidade(l.xMun));
    t.FieldByName("UF").SetAsString(l.UF);
    t.FieldByName("XNome").SetAsString(l.xNome);
    t.FieldByName("CEP").SetAsString(FormatarCEP(l.CEP));
    t.FieldByName("XPais").SetAsString(l.xPais);
    t.FieldByName("Fone").SetAsString(FormatarFone(l.fone));
    t.FieldByName("IE").SetAsString(l.IE);
}

} // namespace

void TRUVeNFeFRClass::CarregaLocalRetirada() {
    carregarLocal(FLocalRetirada, FNFe->Retirada);
}

void TRUVeNFeFRClass::CarregaLocalEntrega() {
    carregarLocal(FLocalEntrega, FNFe->Entrega);
}

void TRUVeNFeFRClass::CarregaTransportador() {
    definirTransportador(FTransportador);
    const TTransp& tr = FNFe->Transp;
    Tabela& t = FTransportador;
    // When the version number is not recognised, the freight description falls back to the wording
    // of layout 4.00, so the conversion's result must not be used without testing ok.
    bool ok = true;
    const TDFeVersaoDF versao = DblToVersaoDF(ok, FNFe->infNFe.Versao);
    t.Append();
    t.FieldByName("ModFrete")
        .SetAsString(ModalidadeFreteToDesStr(tr.modFrete, ok ? versao : TDFeVersaoDF::ve400));
    t.FieldByName("CNPJCPF").SetAsString(FormatarCNPJouCPF(tr.Transporta.CNPJCPF));
    t.FieldByName("XNome").SetAsString(tr.Transporta.xNome);
    t.FieldByName("IE").SetAsString(tr.Transporta.IE);
    t.FieldByName("XEnder").SetAsString(tr.Transporta.xEnder);
    t.FieldByName("XMun").SetAsString(FormatarNomeCidade(tr.Transporta.xMun));
    t.FieldByName("UF").SetAsString(tr.Transporta.UF);
}

void TRUVeNFeFRClass::CarregaVeiculo() {
    definirVeiculo(FVeiculo);
    const TveicTransp& v = FNFe->Transp.veicTransp;
    // A row is appended even when the document has no vehicle, so a layout finds one row with
    // empty texts instead of an empty table.
    FVeiculo.Append();
    FVeiculo.FieldByName("PLACA").SetAsString(v.placa);
    FVeiculo.FieldByName("UF").SetAsString(v.UF);
    FVeiculo.FieldByName("RNTC").SetAsString(v.RNTC);
}

void TRUVeNFeFRClass::CarregaVolumes() {
    definirVolumes(FVolumes);
    // One row per volume group, in document order; a document without volumes leaves the table
    // empty.
    for (const auto& vol : FNFe->Transp.Vol) {
        FVolumes.Append();
        FVolumes.FieldByName("QVol").SetAsFloat(double(vol->qVol));
        FVolumes.FieldByName("Esp").SetAsString(vol->esp);
        FVolumes.FieldByName("Marca").SetAsString(vol->marca);
        FVolumes.FieldByName("NVol").SetAsString(vol->nVol);
        FVolumes.FieldByName("PesoL").SetAsFloat(vol->pesoL.toDouble());
        FVolumes.FieldByName("PesoB").SetAsFloat(vol->pesoB.toDouble());
    }
}

void TRUVeNFeFRClass::CarregaISSQN() {
    definirISSQN(FISSQN);
    const TISSQNtot& i = FNFe->Total.ISSQNtot;
    // Values go in by position and must follow the order of definirISSQN. The row is appended even
    // when the invoice has no services, which then shows as zeros.
    FISSQN.AppendRecord({i.vServ.toDouble(), i.vBC.toDouble(), i.vISS.toDouble(), i.vDescIncond.toDouble(),
                         i.vISSRet.toDouble()});
}

void TRUVeNFeFRClass::CarregaCalculoImposto() {
    definirCalculoImposto(FCalculoImposto);
    const TICMSTot& i = FNFe->Total.ICMSTot;
    Tabela& t = FCalculoImposto;
    // Positional, in the order of definirCalculoImposto. The list stops at VIPIDevol, and the
    // remaining columns of this same row are set by name below.
    t.AppendRecord({i.vBC.toDouble(), i.vICMS.toDouble(), i.vBCST.toDouble(), i.vST.toDouble(),
                    i.vProd.toDouble(), i.vFrete.toDouble(), i.vSeg.toDouble(), i.vDesc.toDouble(),
                    i.vICMSDeson.toDouble(), i.vII.toDouble(), i.vIPI.toDouble(), i.vPIS.toDouble(),
                    i.vCOFINS.toDouble(), i.vOutro.toDouble(), i.vNF.toDouble(), i.vFCP.toDouble(),
                    i.vFCPST.toDouble(), i.vFCPSTRet.toDouble(), i.vIPIDevol.toDouble()});
    // The NFC-e gets the approximate tax total whatever the option says; for other models any
    // setting but trbNormal leaves the field unset, which differs from storing zero.
    if (FOwner->ImprimeTributos == TDFeTributos::trbNormal || FNFe->Ide.modelo == 65)
        t.FieldByName("VTotTrib").SetAsFloat(i.vTotTrib.toDouble());
    t.FieldByName("ValorApagar").SetAsFloat(i.vNF.toDouble());
    t.FieldByName("VTribPerc")
        .SetAsFloat(FOwner->ManterVTribPerc(i.vTotTrib.toDouble(), i.vProd.toDouble(), i.vNF.toDouble()));
    if (!FOwner->FonteTributos.isEmpty())
        t.FieldByName("VTribFonte").SetAsString(QStringLiteral("(Fonte: ") + FOwner->FonteTributos + u')');
    const double troco = FNFe->pag.vTroco.toDouble();
    t.FieldByName("vTroco").SetAsFloat(troco);
    // The amount handed over is the invoice total plus the change: a total of 87.50 with 12.50 of
    // change gives 100.00.
    t.FieldByName("vTotPago").SetAsFloat(i.vNF.toDouble() + troco);
}

void TRUVeNFeFRClass::CarregaDuplicatas() {
    definirDuplicatas(FDuplicatas);
    // The table has been redefined before this test, so switching the option off leaves a valid
    // table without rows; the invoice and payment loaders follow the same pattern.
    if (!FOwner->ExibeCampoDuplicata)
        return;
    for (const auto& dup : FNFe->Cobr.Dup) {
        FDuplicatas.Append();
        FDuplicatas.FieldByName("NDup").SetAsString(dup->nDup);
        FDuplicatas.FieldByName("DVenc").SetAsString(FormatarData(dup->dVenc));
        FDuplicatas.FieldByName("VDup").SetAsFloat(dup->vDup.toDouble());
        // Each instalment repeats the document's identifier as stored, without the digit filter or
        // the grouping used in FIdentificacao, so the two are not directly comparable.
        FDuplicatas.FieldByName("ChaveNFe").SetAsString(FNFe->infNFe.ID);
    }
}

void TRUVeNFeFRClass::CarregaFatura() {
    definirFatura(FFatura);
    if (!FOwner->ExibeCampoFatura)
        return;
    const TDFeIndicadorPagamento indPag = FNFe->Ide.indPag;
    const TFat& fat = FNFe->Cobr.Fat;
    // A layout 4.00 invoice without number, or an "other" payment without one, has nothing to show.
    if (fat.nFat.isEmpty() && (layout4(*FNFe) || indPag == TDFeIndicadorPagamento::ipOutras))
        return;
    Tabela& t = FFatura;
    t.Append();
    t.FieldByName("iForma").SetAsInteger(int(indPag));
    if (layout4(*FNFe)) {
        t.FieldByName("Pagamento").SetAsString(QStringLiteral("DADOS DA FATURA"));
    } else {
        switch (indPag) {
        case TDFeIndicadorPagamento::ipVista:
            t.FieldByName("Pagamento").SetAsString(QStringLiteral("PAGAMENTO À VISTA"));
            break;
        case TDFeIndicadorPagamento::ipPrazo:
            t.FieldByName("Pagamento").SetAsString(QStringLiteral("PAGAMENTO A PRAZO"));
            break;
        case TDFeIndicadorPagamento::ipOutras:
            t.FieldByName("Pagamento").SetAsString(QStringLiteral("OUTROS"));
            break;
        // No caption is set for an absent indicator, but the row stays, with the invoice values if
        // there is a number.
        case TDFeIndicadorPagamento::ipNenhum:
            break;
        }
    }
    // Without a number the amounts are left unset instead of being written as zeros.
    if (!fat.nFat.isEmpty()) {
        t.FieldByName("nFat").SetAsString(fat.nFat);
        t.FieldByName("vOrig").SetAsFloat(fat.vOrig.toDouble());
        t.FieldByName("vDesc").SetAsFloat(fat.vDesc.toDouble());
        t.FieldByName("vLiq").SetAsFloat(fat.vLiq.toDouble());
    }
}

void TRUVeNFeFRClass::CarregaPagamento() {
    definirPagamento(FPagamento);
    if (FOwner->ExibeCampoDePagamento != TDFeInformacoesDePagamento::eipQuadro)
        return;
    Tabela& t = FPagamento;
    for (const auto& p : FNFe->pag) {
        t.Append();
        t.FieldByName("tPag").SetAsString(FormaPagamentoToDescricao(p->tPag, p->xPag));
        t.FieldByName("vPag").SetAsFloat(p->vPag.toDouble());
        t.FieldByName("CNPJ").SetAsString(FormatarSomenteCNPJ(p->CNPJ));
        t.FieldByName("tBand").SetAsString(BandeiraCartaoToDescStr(p->tBand));
        t.FieldByName("cAut").SetAsString(p->cAut);
    }
    const double troco = FNFe->pag.vTroco.toDouble();
    // The change is added as a last row with its own caption in the payment column. It is money
    // returned, so adding up vPag over the rows of this table would count it as paid.
    if (troco > 0) {
        t.Append();
        t.FieldByName("tPag").SetAsString(QStringLiteral("Troco R$"));
        t.FieldByName("vPag").SetAsFloat(troco);
    }
}

void TRUVeNFeFRClass::CarregaInformacoesAdicionais() {
    definirInformacoesAdicionais(FInformacoesAdicionais);
    const TNFe& n = *FNFe;
    const TIde& ide = n.Ide;
    QString texto;
    // Only the two SVC contingency modes add this sentence, placed ahead of the other notes. The
    // three values go through one arg call, so a "%1" typed in the justification is not taken as a
    // placeholder.
    if (ide.tpEmis == TRUVeTipoEmissao::teSVCAN || ide.tpEmis == TRUVeTipoEmissao::teSVCRS)
        texto = QStringLiteral("<b>CONTINGÊNCIA %1 Entrada em contingência em: %2 com justificativa: %3.</b>")
                    .arg(ide.tpEmis == TRUVeTipoEmissao::teSVCAN ? QStringLiteral("SVC-AN")
                                                                 : QStringLiteral("SVC-RS"),
                         FormatarDataHora(ide.dhCont), ide.xJust) +
                QStringLiteral("\r\n");
    // The protocol reaches the layouts through Parametros, so it is not repeated here.
    texto += FOwner->ManterDocreferenciados(n) + FOwner->ManterPagamentos(n) + FOwner->ManterSuframa(n) +
             FOwner->ManterInfAdFisco(n) + FOwner->ManterObsFisco(n) + FOwner->ManterProcreferenciado(n) +
             FOwner->ManterInfContr(n) + FOwner->ManterInfCompl(n) + FOwner->ManterContingencia(n);

    Tabela& t = FInformacoesAdicionais;
    t.Append();
    if (!texto.trimmed().isEmpty()) {
        // A blank line-break setting marks no breaks (replacing "" would split every character).
        const QString quebra = FOwner->CaractereQuebraDeLinha();
        // Done before the split, so the marks typed by the user become real lines: with ";" as the
        // setting, "A;B" is stored as two lines.
        if (!quebra.isEmpty())
            texto.replace(quebra, QStringLiteral("\r\n"));
        // CR LF is tried first, so the pair counts as one break and not two. Mixed breaks end up
        // uniform: "A\nB\r" becomes "A\r\nB\r\n".
        static const QRegularExpression fimDeLinha(QStringLiteral("\r\n|\r|\n"));
        QStringList linhas = texto.split(fimDeLinha);
        // A text that ends with a break has no line after it.
        if (!linhas.isEmpty() && linhas.last().isEmpty())
            linhas.removeLast();
        // The last line also ends with a break. Only one trailing empty line was removed above, so
        // "A\n\n" keeps its blank line and is stored as "A\r\n\r\n".
        t.FieldByName("OBS").SetAsString(linhas.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"));
        t.FieldByName("LinhasOBS").SetAsInteger(1);
    } else {
        // For a blank text OBS stays unset, and the row exists just to carry this zero and the
        // SEFAZ message.
        t.FieldByName("LinhasOBS").SetAsInteger(0);
    }
    t.FieldByName("MensagemSEFAZ").SetAsString(n.procNFe().xMsg);
}
