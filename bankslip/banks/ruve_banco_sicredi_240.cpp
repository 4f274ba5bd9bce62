// Sicredi: CNAB 240 headers and segments P, Q, R and Y-04.
#include "bankslip/banks/ruve_banco_sicredi.h"

#include "bankslip/banks/ruve_banco_sicredi_240_registros.h"
#include "bankslip/bankslip_text.h"
#include "bankslip/cnab_layouts.h"
#include "bankslip/cnab_record.h"
#include "bankslip/ruve_banco.h"
#include "bankslip/ruve_boleto.h"
#include "bankslip/ruve_cedente.h"
#include "bankslip/ruve_titulo.h"

namespace talvex::bankslip {
namespace {} // namespace
} // namespace talvex::bankslip

using namespace talvex::bankslip;

// Every text in upper case but a PIX title's: its key and txid are case-sensitive.
const TRUVeBancoClass::Tabelas240* TRUVeBancoSicredi::LayoutsRemessa240() const {
    // Both tables are function-local statics, built on the first call and then shared by every
    // instance, so the pointer handed back stays valid between calls.
    static const Tabelas240 t{.headerArquivo = &sicrediHeaderArquivo240(),
                              .headerLote = &sicrediHeaderLote240(),
                              .segmentoP = &sicrediSegmentoP(),
                              .segmentoQ = &sicrediSegmentoQ(),
                              .segmentoR = &sicrediSegmentoR(),
                              .ajuste = &sicrediUpper,
                              .ajusteHeaders = &sicrediUpper};
    // The PIX variant is a copy of t, so a segment added to t reaches it too. Only ajuste is
    // cleared; ajusteHeaders stays, and the headers are upper-cased in both variants.
    static const Tabelas240 pix = [] {
        Tabelas240 semMaiusculas = t;
        semMaiusculas.ajuste = nullptr;
        return semMaiusculas;
    }();
    return boleto()->Cedente()->PIX().Chave.isEmpty() ? &t : &pix;
}

void TRUVeBancoSicredi::CompletarHeaders240(Registro240& AArquivo, Registro240& ALote) {
    // No agreement nor branch digit; the batch takes the account digit as typed.
    AArquivo.set("nomeBanco", "SICREDI");
    ALote.set("contaDigito", boleto()->Cedente()->ContaDigito);
}

// The false asks sicrediCodigoMovimento for the code of the 240 layout; CompletarDetalhe400 passes
// true. CompletarSegmentos240 calls this too, to spot movements 75 and 76.
QString TRUVeBancoSicredi::DefineMovimento240(TRUVeTitulo* ATitulo) {
    return sicrediCodigoMovimento(ATitulo->OcorrenciaOriginal.Tipo, false);
}

// r is written on every call, so the caller has to supply a segment R record even for a title
// without further discounts.
void TRUVeBancoSicredi::CompletarSegmentos240(TRUVeTitulo* t, Registro240& p, Registro240& q,
                                              Registro240* r) {
    TRUVeCedente* c = boleto()->Cedente();
    const TRUVeSacado& sacado = t->Sacado();
    const TRUVeSacadoAvalista& avalista = sacado.SacadoAvalista;
    const QString movimento = DefineMovimento240(t);
    const QString distribuicao = CodigoEmissao240({"22", "11", "41", "52", ""});

    QString codigoProtesto = QStringLiteral("3");
    qint64 diasProtesto = 0;
    // A protest date after the due date wins over negativação: due on the 10th with protest on the
    // 15th gives code 1 and 5 days.
    if (t->DataProtesto().isValid() && t->DataProtesto() > t->Vencimento()) {
        codigoProtesto = QStringLiteral("1");
        diasProtesto = t->Vencimento().daysTo(t->DataProtesto());
    } else if (t->DataNegativacao().isValid() && t->DataNegativacao() >= t->Vencimento().addDays(3)) {
        // Needs at least three days after the due date: due on the 10th, a negativação date of the
        // 12th keeps code 3 with 0 days, the 13th gives code 8 with 3 days.
        codigoProtesto = QStringLiteral("8");
        diasProtesto = t->Vencimento().daysTo(t->DataNegativacao());
    }
    // 75 and 76 are the movements that take a negativação back, so their code replaces whichever
    // the dates gave, while diasProtesto keeps its value.
    if (movimento == QLatin1String("75") || movimento == QLatin1String("76"))
        codigoProtesto = QStringLiteral("9");

    // The zeros go on the right of nossoNumero: nine digits are followed by eleven zeros.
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
    // A missing tax id stays an empty text, since fitLeft would turn it into a row of zeros.
    q.set("tipoInscricao", codigoPessoa(pessoasUmDoisNove, sacado.Pessoa))
        .set("inscricao", sacado.CNPJCPF.isEmpty() ? QString() : fitLeft(onlyDigits(sacado.CNPJCPF), 15))
        .set("nome", sicrediAscii(sacado.NomeSacado))
        .set("endereco", sicrediAscii(endereco.trimmed()))
        .set("bairro", sicrediAscii(sacado.Bairro))
        .set("cep", cep)
        .set("cidade", sicrediAscii(sacado.Cidade))
        .set("tipoInscricaoAvalista", codigoAvalista({"1", "2", "0", "0"}, avalista))
        .set("inscricaoAvalista",
             avalista.CNPJCPF.isEmpty() ? QString() : fitLeft(onlyDigits(avalista.CNPJCPF), 15))
        .set("nomeAvalista", sicrediAscii(avalista.NomeAvalista));

    const auto dataOuZeros = [](const Currency& valor, const QDate& data) {
        // An invalid QDate formats to an empty text, so eight zeros are written instead; a zero
        // amount also turns a valid date into zeros.
        return valor == Currency(0) || !data.isValid() ? QStringLiteral("00000000")
                                                       : data.toString(QStringLiteral("ddMMyyyy"));
    };
    r->set("codigoDesconto2", TipoDescontoToString(t->TipoDesconto2))
        .set("dataDesconto2", dataOuZeros(t->ValorDesconto2, t->DataDesconto2))
        .setAmount("desconto2", t->ValorDesconto2)
        .set("codigoDesconto3", TipoDescontoToString(t->TipoDesconto3))
        .set("dataDesconto3", dataOuZeros(t->ValorDesconto3, t->DataDesconto3))
        .setAmount("desconto3", t->ValorDesconto3)
        .setDate("dataMulta", t->DataMulta);
}

void TRUVeBancoSicredi::SegmentosSeguintes240(TRUVeTitulo* t, const QString&, int ASequencial,
                                              std::vector<Registro240>& ASegmentos) {
    TRUVeCedente* c = boleto()->Cedente();
    if (c->PIX().Chave.isEmpty())
        return;
    // The key and txid keep their case because LayoutsRemessa240 picks the table without ajuste
    // under the same condition, a filled PIX key; the two tests must stay in step.
    CnabRecordWriter y(sicrediSegmentoY04());
    y.setCount("sequencial", ASequencial).set("chave", c->PIX().Chave).set("txId", t->QrCode()->txId);
    ASegmentos.push_back(y);
}
