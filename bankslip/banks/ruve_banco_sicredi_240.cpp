// Sicredi: CNAB 240 headers and segments P, Q, R and Y-04.
#include "bankslip/banks/ruve_banco_sicredi.h"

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

const CnabRecordLayout& sicrediHeaderArquivo240() {
    static const CnabRecordLayout layout("Sicredi header de arquivo 240", cnab240::headerArquivo(),
                                         {
                                             {"inicio", 1, 8, K::Constant, 0, "74800000"},
                                             {"convenio", 33, 20, K::Blanks},
                                             {"agenciaDigito", 58, 1, K::Blanks},
                                             {"nomeBanco", 103, 30, K::Alpha},
                                             {"densidade", 167, 5, K::Constant, 0, "01600"},
                                             {"brancos5", 172, 69, K::Blanks},
                                         });
    return layout;
}

const CnabRecordLayout& sicrediHeaderLote240() {
    static const CnabRecordLayout layout("Sicredi header de lote 240", cnab240::headerLote(),
                                         {
                                             {"inicio", 1, 13, K::Constant, 0, "74800011R01"},
                                             {"convenio", 34, 20, K::Blanks},
                                             {"agenciaDigito", 59, 1, K::Blanks},
                                         });
    return layout;
}

const CnabRecordLayout& sicrediSegmentoP() {
    static const CnabRecordLayout layout("Sicredi segmento P", cnab240::segmentoP(),
                                         {
                                             {"inicio", 1, 8, K::Constant, 0, "74800013"},
                                             {"movimento", 16, 2, K::Alpha},
                                             {"agenciaDigito", 23, 1, K::Blanks},
                                             {"digitoAgenciaConta", 37, 1, K::Blanks},
                                             {"carteira", 58, 2, K::Constant, 0, "11"},
                                             {"distribuicao", 61, 2, K::Alpha},
                                             {"especie", 107, 2, K::Alpha},
                                             {"codigoMora", 118, 1, K::Alpha},
                                             {"codigoDesconto", 142, 1, K::Alpha},
                                             {"dataDesconto", 143, 8, K::Alpha},
                                             {"codigoProtesto", 221, 1, K::Alpha},
                                             {"final", 224, 16, K::Constant, 0, "1000090000000000"},
                                         });
    return layout;
}

const CnabRecordLayout& sicrediSegmentoQ() {
    static const CnabRecordLayout layout("Sicredi segmento Q", cnab240::segmentoQ(),
                                         {
                                             {"inicio", 1, 8, K::Constant, 0, "74800013"},
                                             {"movimento", 16, 2, K::Alpha},
                                             {"tipoInscricao", 18, 1, K::Alpha},
                                             {"inscricao", 19, 15, K::AlphaRight},
                                             {"cep", 129, 8, K::Alpha},
                                             {"uf", 152, 2, K::AlphaRight},
                                             {"tipoInscricaoAvalista", 154, 1, K::Alpha},
                                             {"inscricaoAvalista", 155, 15, K::AlphaRight},
                                         });
    return layout;
}

const CnabRecordLayout& sicrediSegmentoR() {
    static const CnabRecordLayout layout("Sicredi segmento R", cnab240::segmentoR(),
                                         {
                                             {"inicio", 1, 8, K::Constant, 0, "74800013"},
                                             {"movimento", 16, 2, K::Alpha},
                                             {"codigoDesconto2", 18, 1, K::Alpha},
                                             {"dataDesconto2", 19, 8, K::Alpha},
                                             {"codigoDesconto3", 42, 1, K::Alpha},
                                             {"dataDesconto3", 43, 8, K::Alpha},
                                             {"codigoMulta", 66, 1, K::Constant, 0, "2"},
                                             {"zeros", 200, 29, K::Zeros},
                                             {"brancos4", 232, 9, K::Blanks},
                                         });
    return layout;
}

const CnabRecordLayout& sicrediSegmentoY04() {
    static const CnabRecordLayout layout("Sicredi segmento Y-04", cnab240::segmentoY(),
                                         {
                                             {"inicio", 1, 8, K::Constant, 0, "74800013"},
                                             {"identificacao", 16, 4, K::Constant, 0, "0104"},
                                             {"brancos2", 20, 62, K::Blanks},
                                             {"chave", 82, 77, K::Alpha},
                                             {"txId", 159, 35, K::Alpha},
                                             {"brancos3", 194, 47, K::Blanks},
                                         });
    return layout;
}

} // namespace
} // namespace talvex::bankslip

using namespace talvex::bankslip;

QString TRUVeBancoSicredi::GerarRegistroHeader240(int NumeroRemessa) {
    // No agreement nor branch digit; the batch takes the account digit as typed.
    const QDateTime agora = boleto()->Now();
    CnabRecordWriter arquivo = HeaderArquivo240(sicrediHeaderArquivo240(), NumeroRemessa, agora);
    arquivo.set("nomeBanco", "SICREDI");
    CnabRecordWriter lote = HeaderLote240(sicrediHeaderLote240(), NumeroRemessa, agora);
    lote.set("contaDigito", boleto()->Cedente()->ContaDigito);
    return sicrediUpper(arquivo.line() + QStringLiteral("\r\n") + lote.line());
}

QString TRUVeBancoSicredi::GerarRegistroTransacao240(TRUVeTitulo* RUVeTitulo) {
    TRUVeTitulo* t = RUVeTitulo;
    TRUVeCedente* c = boleto()->Cedente();
    const TRUVeSacado& sacado = t->Sacado();
    const TRUVeSacadoAvalista& avalista = sacado.SacadoAvalista;
    const bool pix = !c->PIX().Chave.isEmpty();
    const int segmentos = pix ? 4 : 3;
    const int base = boleto()->ListadeBoletos().IndexOf(t) * segmentos;
    const QString movimento = sicrediCodigoMovimento(t->OcorrenciaOriginal.Tipo, false);

    const QString distribuicao = CodigoEmissao240({"22", "11", "41", "52", ""});

    QString codigoProtesto = QStringLiteral("3");
    qint64 diasProtesto = 0;
    if (t->DataProtesto().isValid() && t->DataProtesto() > t->Vencimento()) {
        codigoProtesto = QStringLiteral("1");
        diasProtesto = t->Vencimento().daysTo(t->DataProtesto());
    } else if (t->DataNegativacao().isValid() && t->DataNegativacao() >= t->Vencimento().addDays(3)) {
        codigoProtesto = QStringLiteral("8");
        diasProtesto = t->Vencimento().daysTo(t->DataNegativacao());
    }
    if (movimento == QLatin1String("75") || movimento == QLatin1String("76"))
        codigoProtesto = QStringLiteral("9");

    CnabRecordWriter p = SegmentoP240(sicrediSegmentoP(), t, movimento, base + 1);
    p.set("contaDigito", c->ContaDigito)
        .set("nossoNumero", onlyDigits(MontarCampoNossoNumero(t)).leftJustified(20, QLatin1Char('0')))
        .set("distribuicao", distribuicao)
        .set("especie", fitLeft(sicrediEspecie(t->EspecieDoc, false), 2))
        .setDate("dataMora", t->DataMoraJuros)
        .set("codigoDesconto", TipoDescontoToString(t->TipoDesconto))
        .set("dataDesconto", DefineDataDesconto(t, QStringLiteral("ddMMyyyy")))
        .set("codigoProtesto", codigoProtesto)
        .setCount("diasProtesto", diasProtesto);

    // The payer's texts in plain ASCII, the address with its number after a comma.
    const QString cep = fitLeft(onlyDigits(sacado.CEP), 8);
    QString endereco = sacado.Logradouro;
    if (!sacado.Numero.isEmpty())
        endereco += QStringLiteral(", ") + sacado.Numero;
    CnabRecordWriter q = SegmentoQ240(sicrediSegmentoQ(), t, movimento, base + 2);
    q.set("tipoInscricao", codigoPessoa(pessoasUmDoisNove, sacado.Pessoa))
        .set("inscricao", sacado.CNPJCPF.isEmpty() ? QString() : fitLeft(onlyDigits(sacado.CNPJCPF), 15))
        .set("nome", sicrediAscii(sacado.NomeSacado))
        .set("endereco", sicrediAscii(endereco.trimmed()))
        .set("bairro", sicrediAscii(sacado.Bairro))
        .set("cep", cep)
        .set("cidade", sicrediAscii(sacado.Cidade))
        .set("tipoInscricaoAvalista", codigoPessoa({"1", "2", "0", "0"}, avalista.Pessoa))
        .set("inscricaoAvalista",
             avalista.CNPJCPF.isEmpty() ? QString() : fitLeft(onlyDigits(avalista.CNPJCPF), 15))
        .set("nomeAvalista", sicrediAscii(avalista.NomeAvalista));

    const auto dataOuZeros = [](const Currency& valor, const QDate& data) {
        return valor == Currency(0) || !data.isValid() ? QStringLiteral("00000000")
                                                       : data.toString(QStringLiteral("ddMMyyyy"));
    };
    CnabRecordWriter r = SegmentoR240(sicrediSegmentoR(), t, movimento, base + 3);
    r.set("codigoDesconto2", TipoDescontoToString(t->TipoDesconto2))
        .set("dataDesconto2", dataOuZeros(t->ValorDesconto2, t->DataDesconto2))
        .setAmount("desconto2", t->ValorDesconto2)
        .set("codigoDesconto3", TipoDescontoToString(t->TipoDesconto3))
        .set("dataDesconto3", dataOuZeros(t->ValorDesconto3, t->DataDesconto3))
        .setAmount("desconto3", t->ValorDesconto3)
        .setDate("dataMulta", t->DataMulta);

    // The generic trailer totals the batch from these.
    ++QtdRegsCobranca;
    VlrRegsCobranca += t->ValorDocumento();

    QString texto = p.line() + QStringLiteral("\r\n") + q.line() + QStringLiteral("\r\n") + r.line();
    if (!pix)
        return sicrediUpper(texto);
    CnabRecordWriter y(sicrediSegmentoY04());
    y.setCount("sequencial", base + 4).set("chave", c->PIX().Chave).set("txId", t->QrCode()->txId);
    // The PIX key and txid are case-sensitive: nothing of a PIX title is upper-cased.
    return texto + QStringLiteral("\r\n") + y.line();
}
