// Caixa: CNAB 240 headers, segments P, Q, R and S, trailers and the movement codes.
#include "bankslip/banks/ruve_banco_caixa.h"

#include "bankslip/bankslip_text.h"
#include "bankslip/cnab_layouts.h"
#include "bankslip/cnab_record.h"
#include "bankslip/ruve_banco.h"
#include "bankslip/ruve_boleto.h"
#include "bankslip/ruve_cedente.h"
#include "bankslip/ruve_titulo.h"

namespace talvex::bankslip {
namespace {

using K = CnabKind;
using T = TRUVeTipoOcorrencia;

const CnabRecordLayout& caixaHeaderArquivo() {
    static const CnabRecordLayout layout("Caixa header de arquivo 240", cnab240::headerArquivo(),
                                         {
                                             {"inicio", 1, 8, K::Constant, 0, "10400000"},
                                             {"tipoInscricao", 18, 1, K::Alpha},
                                             {"zeros1", 33, 20, K::Zeros},
                                             {"beneficiario", 59, 7, K::Alpha},
                                             {"zeros2", 66, 7, K::Zeros},
                                             {"nome", 73, 30, K::Name},
                                             {"nomeBanco", 103, 30, K::Alpha},
                                             {"remessa", 143, 1, K::Constant, 0, "1"},
                                             {"data", 144, 8, K::Date8},
                                             {"hora", 152, 6, K::Time6},
                                             {"numeroRemessa", 158, 6, K::Count},
                                             {"versao", 164, 3, K::Count},
                                             {"situacao", 192, 20, K::Alpha},
                                             {"brancos4", 212, 29, K::Blanks},
                                         });
    return layout;
}

const CnabRecordLayout& caixaHeaderLote() {
    static const CnabRecordLayout layout("Caixa header de lote 240", cnab240::headerLote(),
                                         {
                                             {"inicio", 1, 13, K::Constant, 0, "10400011R0100"},
                                             {"versao", 14, 3, K::Count},
                                             {"brancos1", 17, 1, K::Blanks},
                                             {"tipoInscricao", 18, 1, K::Alpha},
                                             {"beneficiario", 34, 7, K::Alpha},
                                             {"zeros1", 41, 13, K::Zeros},
                                             {"beneficiario6", 60, 6, K::Alpha},
                                             {"zeros2", 66, 8, K::Zeros},
                                             {"nome", 74, 30, K::Name},
                                             {"numeroRemessa", 184, 8, K::Count},
                                             {"data", 192, 8, K::Date8},
                                         });
    return layout;
}

const CnabRecordLayout& caixaSegmentoP() {
    static const CnabRecordLayout layout("Caixa segmento P", cnab240::segmentoP(),
                                         {
                                             {"inicio", 1, 8, K::Constant, 0, "10400013"},
                                             {"movimento", 16, 2, K::Alpha},
                                             {"beneficiario", 24, 7, K::Alpha},
                                             {"zeros1", 31, 10, K::Zeros},
                                             {"modalidade", 41, 2, K::Alpha},
                                             {"nossoNumero", 43, 15, K::Numeric},
                                             {"cadastro", 58, 3, K::Constant, 0, "112"},
                                             {"distribuicao", 61, 2, K::Alpha},
                                             {"numeroDocumento", 63, 11, K::Alpha},
                                             {"brancos2", 74, 4, K::Blanks},
                                             {"zeros2", 101, 6, K::Zeros},
                                             {"especie", 107, 2, K::Alpha},
                                             {"emissao", 110, 8, K::Date8},
                                             {"codigoMora", 118, 1, K::Alpha},
                                             {"dataMora", 119, 8, K::Alpha},
                                             {"codigoDesconto", 142, 1, K::Alpha},
                                             {"dataDesconto", 143, 8, K::Alpha},
                                             {"seuNumero", 196, 25, K::Alpha},
                                             {"codigoProtesto", 221, 1, K::Alpha},
                                             {"codigoBaixa", 224, 1, K::Alpha},
                                             {"diasBaixa", 225, 3, K::Count},
                                         });
    return layout;
}

const CnabRecordLayout& caixaSegmentoQ() {
    static const CnabRecordLayout layout("Caixa segmento Q", cnab240::segmentoQ(),
                                         {
                                             {"inicio", 1, 8, K::Constant, 0, "10400013"},
                                             {"movimento", 16, 2, K::Alpha},
                                             {"tipoSacado", 18, 1, K::Alpha},
                                             {"inscricaoSacado", 19, 15, K::Digits},
                                             {"nomeSacado", 34, 40, K::Name},
                                             {"tipoAvalista", 154, 1, K::Alpha},
                                             {"bancoCorrespondente", 210, 3, K::Alpha},
                                         });
    return layout;
}

const CnabRecordLayout& caixaSegmentoR() {
    static const CnabRecordLayout layout("Caixa segmento R", cnab240::segmentoR(),
                                         {
                                             {"inicio", 1, 8, K::Constant, 0, "10400013"},
                                             {"movimento", 16, 2, K::Alpha},
                                             {"dataMulta", 67, 8, K::Alpha},
                                             {"mensagens", 100, 80, K::Alpha},
                                             {"email", 180, 50, K::Alpha},
                                             {"brancos3", 230, 11, K::Blanks},
                                         });
    return layout;
}

const CnabRecordLayout& caixaSegmentoS() {
    static const CnabRecordLayout layout("Caixa segmento S", cnab240::segmentoS(),
                                         {
                                             {"inicio", 1, 8, K::Constant, 0, "10400013"},
                                             {"movimento", 16, 2, K::Alpha},
                                             {"tipoImpressao", 18, 1, K::Alpha},
                                             {"mensagens", 19, 200, K::Alpha},
                                         });
    return layout;
}

const CnabRecordLayout& caixaTrailerLote() {
    static const CnabRecordLayout layout("Caixa trailer de lote 240", cnab240::trailerLote(),
                                         {
                                             {"inicio", 1, 8, K::Constant, 0, "10400015"},
                                             {"registros", 18, 6, K::Count},
                                             {"titulos", 24, 6, K::Count},
                                             {"valor", 30, 17, K::Amount},
                                             {"brancos2", 93, 148, K::Blanks},
                                         });
    return layout;
}

const CnabRecordLayout& caixaTrailerArquivo() {
    static const CnabRecordLayout layout("Caixa trailer de arquivo 240", 240,
                                         {
                                             {"inicio", 1, 8, K::Constant, 0, "10499999"},
                                             {"brancos1", 9, 9, K::Blanks},
                                             {"lotes", 18, 6, K::Constant, 0, "000001"},
                                             {"registros", 24, 6, K::Count},
                                             {"brancos2", 30, 211, K::Blanks},
                                         });
    return layout;
}

struct CaixaMovimento {
    const char* codigo;
    T tipo;
};

const CaixaMovimento kCaixaMovimentos[] = {
    {"02", T::toRemessaBaixar},
    {"04", T::toRemessaConcederAbatimento},
    {"05", T::toRemessaCancelarAbatimento},
    {"06", T::toRemessaAlterarVencimento},
    {"07", T::toRemessaConcederDesconto},
    {"08", T::toRemessaCancelarDesconto},
    {"09", T::toRemessaProtestar},
    {"10", T::toRemessaCancelarInstrucaoProtestoBaixa},
    {"11", T::toRemessaCancelarInstrucaoProtesto},
    {"12", T::toRemessaAlterarJurosMora},
    {"13", T::toRemessaDispensarJuros},
    {"14", T::toRemessaAlterarMulta},
    {"15", T::toRemessaDispensarMulta},
    {"16", T::toRemessaAlterarDesconto},
    {"17", T::toRemessaNaoConcederDesconto},
    {"18", T::toRemessaAlterarValorAbatimento},
    {"31", T::toRemessaAlterarNomeEnderecoSacado},
    {"31", T::toRemessaAlterarPrazoDevolucao},
    {"33", T::toRemessaAlterarDadosRateioCredito},
    {"34", T::toRemessaPedidoCancelamentoDadosRateioCredito},
    {"37", T::toRemessaAlterarDadosPagador},
    {"47", T::toRemessaAlterarValorTitulo},
};

QString caixaEspecie(const QString& especie) {
    static const char* const codigos[] = {"CH",  "DM",  "DMI", "DS",  "DSI", "DR", "LC", "NCC", "NCE",
                                          "NCI", "NCR", "NP",  "NPR", "TM",  "TS", "NS", "RC",  "FAT",
                                          "ND",  "AP",  "ME",  "PC",  "NF",  "DD", "CPR"};
    const QString e = especie.trimmed().toUpper();
    for (int i = 0; i < int(std::size(codigos)); ++i)
        if (e == QLatin1String(codigos[i]))
            return fitLeft(QString::number(i + 1), 2);
    return QStringLiteral("99");
}

QString caixaData8(const QDate& d) {
    return d.isValid() ? d.toString(QStringLiteral("ddMMyyyy")) : QStringLiteral("00000000");
}

} // namespace
} // namespace talvex::bankslip

using namespace talvex::bankslip;

QString TRUVeCaixaEconomica::TipoOcorrenciaToCodRemessa(TRUVeTipoOcorrencia TipoOcorrencia) {
    for (const auto& m : kCaixaMovimentos)
        if (m.tipo == TipoOcorrencia)
            return QString::fromLatin1(m.codigo);
    return QStringLiteral("01");
}

TRUVeTipoOcorrencia TRUVeCaixaEconomica::CodOcorrenciaToTipoRemessa(int CodOcorrencia) {
    if (CodOcorrencia == 48)
        return T::toRemessaAlterarValorMinimo;
    for (const auto& m : kCaixaMovimentos)
        if (QString::fromLatin1(m.codigo).toInt() == CodOcorrencia)
            return m.tipo;
    return T::toRemessaRegistrar;
}

QString TRUVeCaixaEconomica::MontarMensagensSegmentoR(TRUVeTitulo* ATitulo) {
    const QStringList& m = ATitulo->Mensagem;
    if (m.isEmpty())
        return QString(80, QLatin1Char(' '));
    return m.value(0).leftJustified(40, QLatin1Char(' '), true) +
           m.value(1).leftJustified(40, QLatin1Char(' '), true);
}

QString TRUVeCaixaEconomica::MontarMensagensSegmentoS(TRUVeTitulo* ATitulo) {
    const QStringList& m = ATitulo->Mensagem;
    QString texto;
    if (m.size() > 2)
        for (int i = 2; i < std::min<qsizetype>(m.size(), 7); ++i)
            texto += m.at(i).leftJustified(40, QLatin1Char(' '), true);
    return texto.leftJustified(200, QLatin1Char(' '), true);
}

QString TRUVeCaixaEconomica::GerarRegistroHeader240(int NumeroRemessa) {
    // Every file counts from zero, also after a remittance that failed halfway.
    fQtRegLote = 0;
    fValorTotalDocs = Currency();
    const TRUVeCedente* c = boleto()->Cedente();
    const QDateTime agora = boleto()->Now();
    const QString tipo =
        c->TipoInscricao == TRUVePessoaCedente::pFisica ? QStringLiteral("1") : QStringLiteral("2");
    const QString codigo = CodigoCedenteFormatado(c);
    const QString agenciaDigito = c->AgenciaDigito.leftJustified(1, QLatin1Char('0'), true);
    CnabRecordWriter arquivo(caixaHeaderArquivo());
    arquivo.set("tipoInscricao", tipo)
        .set("inscricao", c->CNPJCPF())
        .set("agencia", c->Agencia())
        .set("agenciaDigito", agenciaDigito)
        .set("beneficiario", codigo.leftJustified(7, QLatin1Char('0')))
        .set("nome", c->Nome)
        .set("nomeBanco", "CAIXA ECONOMICA FEDERAL")
        .setDate("data", agora.date())
        .setTime("hora", agora.time())
        .setCount("numeroRemessa", NumeroRemessa)
        .setCount("versao", LayoutVersaoArquivo())
        .set("situacao", boleto()->Homologacao ? "REMESSA-TESTE" : "REMESSA-PRODUCAO");
    CnabRecordWriter lote(caixaHeaderLote());
    lote.setCount("versao", LayoutVersaoLote())
        .set("tipoInscricao", tipo)
        .set("inscricao", c->CNPJCPF())
        .set("beneficiario", codigo.leftJustified(7, QLatin1Char('0')))
        .set("agencia", c->Agencia())
        .set("agenciaDigito", agenciaDigito)
        .set("beneficiario6", codigo.size() == 6 ? codigo : QStringLiteral("000000"))
        .set("nome", c->Nome)
        .setCount("numeroRemessa", NumeroRemessa)
        .setDate("data", agora.date());
    return arquivo.line() + QStringLiteral("\r\n") + lote.line();
}

QString TRUVeCaixaEconomica::GerarRegistroTransacao240(TRUVeTitulo* RUVeTitulo) {
    TRUVeTitulo* t = RUVeTitulo;
    const TRUVeCedente* c = boleto()->Cedente();
    // Checked first: a refused wallet leaves the counters as they were.
    const QString modalidade = ModalidadeCarteira(t);
    const QString nosso =
        t->NossoNumero().trimmed().isEmpty() ? QString() : NossoNumeroComModalidade(t).mid(2);
    const QString movimento = TipoOcorrenciaToCodRemessa(t->OcorrenciaOriginal.Tipo);
    const QString codigo = CodigoCedenteFormatado(c).leftJustified(7, QLatin1Char('0'));
    const QString agenciaDigito = c->AgenciaDigito.leftJustified(1, QLatin1Char('0'), true);

    QString distribuicao;
    switch (c->ResponEmissao) {
    case TRUVeResponEmissao::tbCliEmite:
        distribuicao = QStringLiteral("20");
        break;
    case TRUVeResponEmissao::tbBancoEmite:
        distribuicao = QStringLiteral("11");
        break;
    case TRUVeResponEmissao::tbBancoReemite:
        distribuicao = QStringLiteral("41");
        break;
    case TRUVeResponEmissao::tbBancoNaoReemite:
        distribuicao = QStringLiteral("50");
        break;
    case TRUVeResponEmissao::tbBancoPreEmite:
        // The layout gives no code for it: the field goes blank, the record keeps its width.
        break;
    }
    const bool mora = t->ValorMoraJuros > 0;
    const QString codigoMora = mora && t->CodigoMora().isEmpty() ? QStringLiteral("1")
                               : t->CodigoMora().isEmpty()       ? QStringLiteral("3")
                                                                 : t->CodigoMora().left(1);
    const bool desconto = t->ValorDesconto > Currency(0);
    const bool protesto = t->DataProtesto().isValid() && t->DiasDeProtesto() >= 1;
    const bool baixa = t->DataBaixa.isValid() && t->DataBaixa > t->Vencimento();
    const bool protestoDepois = t->DataProtesto().isValid() && t->DataProtesto() > t->Vencimento();

    const int primeiro = fQtRegLote;
    fValorTotalDocs += t->ValorDocumento();
    CnabRecordWriter p(caixaSegmentoP());
    p.setCount("sequencial", primeiro + 1)
        .set("movimento", movimento)
        .set("agencia", c->Agencia())
        .set("agenciaDigito", agenciaDigito)
        .set("beneficiario", codigo)
        .set("modalidade", modalidade)
        .set("nossoNumero", nosso)
        .set("distribuicao", distribuicao)
        .set("numeroDocumento", t->NumeroDocumento)
        .setDate("vencimento", t->Vencimento())
        .setAmount("valor", t->ValorDocumento())
        .set("especie", caixaEspecie(t->EspecieDoc))
        .set("aceite", t->Aceite == TRUVeAceiteTitulo::atSim ? "A" : "N")
        .setDate("emissao", t->DataDocumento)
        .set("codigoMora", codigoMora)
        .set("dataMora", mora ? caixaData8(t->DataMoraJuros) : QStringLiteral("00000000"))
        .setAmount("mora", (long double)(mora ? t->ValorMoraJuros : 0))
        .set("codigoDesconto",
             !desconto ? "0"
                       : (t->TipoDesconto == TRUVeTipoDesconto::tdPercentualAteDataInformada ? "2" : "1"))
        .set("dataDesconto", desconto ? caixaData8(t->DataDesconto) : QStringLiteral("00000000"))
        .setAmount("desconto", desconto ? t->ValorDesconto : Currency(0))
        .setAmount("iof", t->ValorIOF)
        .setAmount("abatimento", t->ValorAbatimento)
        .set("seuNumero", t->SeuNumero.isEmpty() ? t->NumeroDocumento : t->SeuNumero)
        .set("codigoProtesto", protesto ? "1" : "3")
        .setCount("diasProtesto", protesto ? t->DiasDeProtesto() : 0)
        .set("codigoBaixa", protestoDepois && !baixa ? "2" : "1")
        .setCount("diasBaixa", baixa ? t->Vencimento().daysTo(t->DataBaixa) : 0);

    const TRUVeSacado& s = t->Sacado();
    const TRUVeSacadoAvalista& a = s.SacadoAvalista;
    CnabRecordWriter q(caixaSegmentoQ());
    q.setCount("sequencial", primeiro + 2)
        .set("movimento", movimento)
        .set("tipoSacado", s.Pessoa == TRUVePessoa::pJuridica ? "2" : "1")
        .set("inscricaoSacado", s.CNPJCPF)
        .set("nomeSacado", s.NomeSacado)
        .set("endereco", s.Logradouro + QLatin1Char(' ') + s.Numero + QLatin1Char(' ') + s.Complemento)
        .set("bairro", s.Bairro)
        .set("cep", s.CEP)
        .set("cidade", s.Cidade)
        .set("uf", s.UF)
        .set("tipoAvalista",
             a.NomeAvalista.isEmpty() ? "0" : (a.Pessoa == TRUVePessoa::pJuridica ? "2" : "1"))
        .set("inscricaoAvalista", a.CNPJCPF)
        .set("nomeAvalista", a.NomeAvalista)
        .set("bancoCorrespondente", LayoutVersaoArquivo() == 50 ? "   " : "000");

    const bool multa = t->PercentualMulta > 0;
    CnabRecordWriter r(caixaSegmentoR());
    r.setCount("sequencial", primeiro + 3)
        .set("movimento", movimento)
        .set("codigoMulta", !multa ? "0" : (t->MultaValorFixo ? "1" : "2"))
        .set("dataMulta",
             !multa ? QStringLiteral("00000000")
                    : caixaData8(t->DataMulta.isValid() ? t->DataMulta : t->Vencimento().addDays(1)))
        .setAmount("multa", (long double)(multa ? t->PercentualMulta : 0))
        .set("mensagens", MontarMensagensSegmentoR(t))
        .set("email", s.Email);
    QString texto = p.line() + QStringLiteral("\r\n") + q.line() + QStringLiteral("\r\n") + r.line();
    fQtRegLote = primeiro + 3;
    if (!t->Mensagem.isEmpty()) {
        CnabRecordWriter seg(caixaSegmentoS());
        seg.setCount("sequencial", primeiro + 4)
            .set("movimento", movimento)
            .set("tipoImpressao", t->Verso ? "2" : "3")
            .set("mensagens", MontarMensagensSegmentoS(t));
        texto += QStringLiteral("\r\n") + seg.line();
        fQtRegLote = primeiro + 4;
    }
    return texto;
}

QString TRUVeCaixaEconomica::GerarRegistroTrailler240(const QStringList& ARemessa) {
    CnabRecordWriter lote(caixaTrailerLote());
    lote.setCount("registros", fQtRegLote + 2)
        .setCount("titulos", ARemessa.size() - 1)
        .setAmount("valor", fValorTotalDocs);
    CnabRecordWriter arquivo(caixaTrailerArquivo());
    arquivo.setCount("registros", fQtRegLote + 4);
    fQtRegLote = 0;
    fValorTotalDocs = Currency();
    ResetContadoresLote();
    return lote.line() + QStringLiteral("\r\n") + arquivo.line();
}
