// Bradesco: the CNAB 240 segments P, Q and R of a title.
#include "bankslip/banks/ruve_banco_bradesco.h"

#include "bankslip/bankslip_text.h"
#include "bankslip/cnab_layouts.h"
#include "bankslip/cnab_record.h"
#include "bankslip/ruve_banco.h"
#include "bankslip/ruve_boleto.h"
#include "bankslip/ruve_cedente.h"
#include "bankslip/ruve_titulo.h"
#include "platform/base/format_settings.h"

#include <QStringBuilder>

namespace talvex::bankslip {
namespace {

using K = CnabKind;

const CnabRecordLayout& bradescoSegmentoP() {
    static const CnabRecordLayout layout("Bradesco segmento P", cnab240::segmentoP(),
                                         {
                                             {"banco", 1, 3, K::Numeric},
                                             {"lote", 4, 4, K::Constant, 0, "0001"},
                                             {"conta", 24, 12, K::Numeric},
                                             {"contaDigito", 36, 1, K::Numeric},
                                             {"carteira", 38, 3, K::Numeric},
                                             {"zeros1", 41, 5, K::Zeros},
                                             {"nossoNumero", 46, 11, K::Numeric},
                                             {"digitoNossoNumero", 57, 1, K::Alpha},
                                             {"caracteristica", 58, 1, K::Numeric},
                                             {"formaCadastro", 59, 1, K::Constant, 0, "1"},
                                             {"tipoDocumento", 60, 1, K::Constant, 0, "1"},
                                             {"distribuicao", 62, 1, K::Numeric},
                                             {"agenciaCobradoraDigito", 106, 1, K::Zeros},
                                             {"especie", 107, 2, K::Alpha},
                                             {"valorMora", 127, 15, K::Amount},
                                             {"valorDesconto", 151, 15, K::Amount},
                                             {"diasBaixa", 225, 3, K::Count},
                                         });
    return layout;
}

const CnabRecordLayout& bradescoSegmentoQ() {
    static const CnabRecordLayout layout("Bradesco segmento Q", cnab240::segmentoQ(),
                                         {
                                             {"banco", 1, 3, K::Numeric},
                                             {"lote", 4, 4, K::Constant, 0, "0001"},
                                             {"tipoInscricao", 18, 1, K::Numeric},
                                             {"nomeSacado", 34, 40, K::Name},
                                             {"tipoInscricaoAvalista", 154, 1, K::Constant, 0, "0"},
                                         });
    return layout;
}

const CnabRecordLayout& bradescoSegmentoR() {
    static const CnabRecordLayout layout("Bradesco segmento R", cnab240::segmentoR(),
                                         {
                                             {"banco", 1, 3, K::Numeric},
                                             {"lote", 4, 4, K::Constant, 0, "0001"},
                                             {"tipoDesconto2", 18, 1, K::Numeric},
                                             {"valorDesconto2", 27, 15, K::Amount},
                                             {"tipoDesconto3", 42, 1, K::Numeric},
                                             {"valorDesconto3", 51, 15, K::Amount},
                                             {"codigoMulta", 66, 1, K::Numeric},
                                             {"brancos2", 90, 38, K::Blanks},
                                             {"zeros1", 128, 8, K::Zeros},
                                             {"brancos3", 136, 64, K::Blanks},
                                             {"aviso", 231, 1, K::Constant, 0, "3"},
                                             {"brancos6", 232, 9, K::Blanks},
                                         });
    return layout;
}

} // namespace
} // namespace talvex::bankslip

using namespace talvex::bankslip;

QString TRUVeBancoBradesco::GerarRegistroTransacao240(TRUVeTitulo* RUVeTitulo) {
    checkBradescoSizes(RUVeTitulo, true);
    const TRUVeCedente* cedente = boleto()->Cedente();
    const TRUVeSacado& sacado = RUVeTitulo->Sacado();
    const QString movimento = TipoOcorrenciaToCodRemessa(RUVeTitulo->OcorrenciaOriginal.Tipo);
    const QDate& venc = RUVeTitulo->Vencimento();
    const bool protesto = RUVeTitulo->DataProtesto().isValid() && RUVeTitulo->DiasDeProtesto() >= 1;
    const bool baixa = RUVeTitulo->DataBaixa.isValid() && RUVeTitulo->DataBaixa > venc;
    const QString emissao = DefineResponsavelEmissao();

    // The batch trailer sums what was written: titles and face values count here.
    ++QtdRegsCobranca;
    VlrRegsCobranca += RUVeTitulo->ValorDocumento();

    CnabRecordWriter p(bradescoSegmentoP());
    p.setCount("banco", Numero())
        .setCount("sequencial", ++QtdRegsLote)
        .set("movimento", movimento)
        .set("agencia", cedente->Agencia())
        .set("agenciaDigito", fitLeft(cedente->AgenciaDigito, 1))
        .set("conta", cedente->Conta())
        .set("contaDigito", cedente->ContaDigito)
        .set("carteira", RUVeTitulo->Carteira())
        .set("nossoNumero", RUVeTitulo->NossoNumero())
        .set("digitoNossoNumero", CalcularDigitoVerificador(RUVeTitulo))
        .set("caracteristica", DefineCaracteristicaTitulo(RUVeTitulo))
        .set("emissao", emissao)
        .set("distribuicao", emissao)
        .set("numeroDocumento", RUVeTitulo->NumeroDocumento)
        .setDate("vencimento", venc)
        .setAmount("valor", RUVeTitulo->ValorDocumento())
        .set("especie", DefineEspecieDoc(RUVeTitulo))
        .set("aceite", DefineAceite(RUVeTitulo))
        .setDate("dataDocumento", RUVeTitulo->DataDocumento)
        .set("codigoMora", DefineCodigoMoraJuros(RUVeTitulo))
        .set("dataMora", DefineDataMoraJuros(RUVeTitulo, QStringLiteral("ddmmyyyy")))
        .setAmount("valorMora",
                   RUVeTitulo->ValorMoraJuros > 0 ? (long double)RUVeTitulo->ValorMoraJuros : 0.0L)
        .set("codigoDesconto", DefineCodigoDesconto(RUVeTitulo))
        .set("dataDesconto", DefineDataDesconto(RUVeTitulo, QStringLiteral("ddmmyyyy")))
        .setAmount("valorDesconto",
                   RUVeTitulo->ValorDesconto > Currency(0) ? RUVeTitulo->ValorDesconto : Currency(0))
        .setAmount("iof", RUVeTitulo->ValorIOF)
        .setAmount("abatimento", RUVeTitulo->ValorAbatimento)
        .set("usoEmpresa",
             RUVeTitulo->SeuNumero.isEmpty() ? RUVeTitulo->NumeroDocumento : RUVeTitulo->SeuNumero)
        .set("codigoProtesto", protesto ? DefineTipoDiasProtesto(RUVeTitulo) : QStringLiteral("3"))
        .setCount("diasProtesto", protesto ? RUVeTitulo->DiasDeProtesto() : 0)
        .set("codigoBaixa", baixa ? "1" : "2")
        .setCount("diasBaixa", baixa ? venc.daysTo(RUVeTitulo->DataBaixa) : 0);

    CnabRecordWriter q(bradescoSegmentoQ());
    q.setCount("banco", Numero())
        .setCount("sequencial", ++QtdRegsLote)
        .set("movimento", movimento)
        .set("tipoInscricao", sacado.Pessoa == TRUVePessoa::pJuridica ? "2" : "1")
        .set("inscricao", sacado.CNPJCPF)
        .set("nomeSacado", sacado.NomeSacado)
        .set("endereco", QString(sacado.Logradouro % QLatin1Char(' ') % sacado.Numero % QLatin1Char(' ') %
                                 sacado.Complemento % QLatin1Char(' ') % sacado.Bairro))
        .set("bairro", sacado.Bairro)
        .set("cep", sacado.CEP)
        .set("cidade", sacado.Cidade)
        .set("uf", sacado.UF)
        // Digits right-aligned: a document left-aligned and zero-filled on the right is another number.
        .set("inscricaoAvalista", sacado.SacadoAvalista.CNPJCPF)
        .set("nomeAvalista", sacado.SacadoAvalista.NomeAvalista);
    QString segmentos;
    segmentos.reserve(2 * bradescoSegmentoP().length + 2);
    p.appendLine(segmentos);
    segmentos += QLatin1String("\r\n");
    q.appendLine(segmentos);

    const bool desconto2 = RUVeTitulo->TipoDesconto2 != TRUVeTipoDesconto::tdNaoConcederDesconto;
    const bool desconto3 = RUVeTitulo->TipoDesconto3 != TRUVeTipoDesconto::tdNaoConcederDesconto;
    if (!desconto2 && !desconto3 && RUVeTitulo->PercentualMulta <= 0)
        return segmentos;
    const auto data8 = [](const QDate& d) {
        return FormatDateTime(QStringLiteral("ddmmyyyy"), d, TFormatSettings::Brazil());
    };
    CnabRecordWriter r(bradescoSegmentoR());
    r.setCount("banco", Numero())
        .setCount("sequencial", ++QtdRegsLote)
        .set("movimento", movimento)
        .set("tipoDesconto2", TipoDescontoToString(RUVeTitulo->TipoDesconto2))
        .set("dataDesconto2",
             desconto2 && RUVeTitulo->DataDesconto2.isValid() ? data8(RUVeTitulo->DataDesconto2) : QString())
        .setAmount("valorDesconto2", desconto2 ? RUVeTitulo->ValorDesconto2 : Currency(0))
        .set("tipoDesconto3", TipoDescontoToString(RUVeTitulo->TipoDesconto3))
        .set("dataDesconto3",
             desconto3 && RUVeTitulo->DataDesconto3.isValid() ? data8(RUVeTitulo->DataDesconto3) : QString())
        .setAmount("valorDesconto3", desconto3 ? RUVeTitulo->ValorDesconto3 : Currency(0))
        .set("codigoMulta", DefineCodigoMulta(RUVeTitulo))
        .set("dataMulta", DefineDataMulta(RUVeTitulo, QStringLiteral("ddmmyyyy")))
        .setAmount("multa",
                   RUVeTitulo->PercentualMulta > 0 ? (long double)RUVeTitulo->PercentualMulta : 0.0L);
    segmentos += QLatin1String("\r\n");
    r.appendLine(segmentos);
    return segmentos;
}
