// The CNAB 400 detail writer and return reader of Banestes and Banese.
#include "bankslip/banks/ruve_banco_banese_registros.h"
#include "bankslip/banks/ruve_bancos_asbace.h"
#include "bankslip/bankslip_exceptions.h"
#include "bankslip/bankslip_text.h"
#include "bankslip/cnab_generic_records.h"
#include "bankslip/cnab_record.h"
#include "bankslip/ruve_banco_class.h"
#include "bankslip/ruve_boleto.h"
#include "bankslip/ruve_cedente.h"
#include "bankslip/ruve_titulo.h"

#include <vector>

namespace talvex::bankslip::asbace {
namespace {

// A blank field gives "99", which is a code and not a kind. Text that is no number becomes 0
// through toInt, a value the list below does not hold.
QString especieRetorno400(const QString& campo) {
    if (campo.trimmed().isEmpty())
        return QStringLiteral("99");
    // The kinds coded from 21 on are the same ones, twenty places further.
    const int codigo = campo.trimmed().toInt();
    // Only codes above 20 are moved: 22 is looked up as 2, "NP", and 31 as 11, "DS", while 20
    // stays 20 and has no entry.
    return codigoDoValor({{1, "DM"}, {2, "NP"}, {3, "NS"}, {4, "CS"}, {5, "RC"}, {10, "LC"}, {11, "DS"}},
                         codigo > 20 ? codigo - 20 : codigo, "DV");
}

} // namespace

// Reads and checks first, writes last: the bank number, then the tax id and account when the
// assignor is not taken from the file. A file refused by these checks leaves the component as it
// was.
void lerHeaderRetorno400(TRUVeBoleto& comp, TRUVeBancoClass& banco, const QStringList& linhas,
                         const QString& contaDaConta) {
    bool ok = false;
    // On an empty list value(0) gives an empty string, where the at(0) below needs a line to
    // exist; this check has to stay ahead of it.
    const int numero = generic::bancoRetorno400(linhas.value(0)).toInt(&ok);
    if (!ok || numero != banco.Numero())
        throw ERUVeBoleto(comp.NomeArqRetorno + QStringLiteral("não é um arquivo de retorno do ") +
                          banco.Nome());
    const CnabRecordReader header(banese::retornoHeader400(), linhas.at(0), 1);
    const QString nome = header.trimmed("nomeCedente");
    const QString conta = header.trimmed("conta");
    const QDate dataArquivo = header.date("dataArquivo");
    // The tax id stands in the first detail; a file of header and trailer only (a day without movement)
    // has none, its trailer no tax id.
    const bool comDetalhe = linhas.size() > 2;
    // value(1) allows for a missing second line. In a file of two lines this reads the trailer, so
    // what comes from it may be used only together with comDetalhe.
    const CnabRecordReader primeira(generic::inscricaoDetalhe400(), linhas.value(1), 2);
    const bool fisica = comDetalhe && primeira.text("tipoInscricao").trimmed().toInt() == 1;
    // A CPF has 11 digits and stands at the right end of the field; with the filler left on, it
    // would not match the assignor's own digits.
    const QString cnpjcpf = fisica ? primeira.text("inscricao").right(11) : primeira.text("inscricao");

    const TRUVeCedente* c = comp.Cedente();
    if (!comp.LeCedenteRetorno) {
        if (comDetalhe && cnpjcpf != onlyDigits(c->CNPJCPF()))
            talvex::bankslip::cnabRecusarOutraConta(QStringLiteral("CNPJ/CPF do beneficiário"), cnpjcpf,
                                                    c->CNPJCPF());
        // The header zero-fills the account to 11 and the register to its own size: the numbers must agree.
        bool lida = false, nossa = false;
        // Compared as numbers, "00000012345" agrees with "12345". toLongLong gives 0 for text it
        // cannot read, so without the two flags two unreadable accounts would pass as equal.
        if (conta.toLongLong(&lida) != contaDaConta.toLongLong(&nossa) || !lida || !nossa)
            throw ERUVeBoleto(QStringLiteral("Agencia\\Conta do arquivo inválido"));
    }

    if (comp.LeCedenteRetorno) {
        // The file now overwrites the component's assignor. Without a detail only the name and the
        // account are taken; the tax id and the kind of person keep what they held.
        TRUVeCedente* ced = comp.Cedente();
        ced->Nome = nome;
        if (comDetalhe)
            ced->SetCNPJCPF(cnpjcpf);
        ced->SetConta(conta);
        if (comDetalhe)
            ced->TipoInscricao = fisica ? TRUVePessoaCedente::pFisica : TRUVePessoaCedente::pJuridica;
    }
    // A blank or invalid date leaves the component's earlier one in place.
    if (dataArquivo.isValid())
        comp.DataArquivo = dataArquivo;
}

void lerDetalheRetorno400(TRUVeBancoClass& banco, TRUVeTitulo* t, const CnabRecordReader& d, int motivosLidos,
                          bool recebidoLiquido) {
    // Every value is read once before the title takes any, in the order the refusals name them.
    d.integer("ocorrencia");
    d.date("dataOcorrencia");
    d.date("vencimento");
    // The results are dropped here: the point is that a field that cannot be read stops the detail
    // while the title is still untouched. An amount added to the assignments below belongs in this
    // list too.
    for (const char* id : {"valor", "iof", "abatimento", "desconto", "juros", "outrosCreditos",
                           "valorRecebido", "despesaCobranca"})
        d.currency(id);

    t->SeuNumero = d.text("seuNumero");
    t->NumeroDocumento = d.text("numeroDocumento");
    const int ocorrencia = int(d.integer("ocorrencia"));
    // Has to be set before the motives are read, as their descriptions are asked for under this
    // type.
    t->OcorrenciaOriginal.Tipo = banco.CodOcorrenciaToTipo(ocorrencia);
    t->OcorrenciaOriginal.SetCodeFromReturn(twoDigitCode(ocorrencia));
    const QStringView motivos = d.view("motivos");
    // One list takes each motive, "00" included, the other only the descriptions of the rest:
    // motives 03, 00 and 10 give three entries against two, so the lists cannot be paired by
    // index.
    for (int m = 0; m < motivosLidos; ++m) {
        const QString lido = motivoOuZeros(motivos, m);
        t->MotivoRejeicaoComando << lido;
        if (lido != QLatin1String("00"))
            t->DescricaoMotivoRejeicaoComando
                << banco.CodMotivoRejeicaoToDescricao(t->OcorrenciaOriginal.Tipo, lido.toInt());
    }
    const QDate dataOcorrencia = d.date("dataOcorrencia");
    t->DataOcorrencia = dataOcorrencia;
    t->EspecieDoc = especieRetorno400(d.text("especie"));
    // A return without a due date leaves the title's own.
    if (d.date("vencimento").isValid())
        t->SetVencimento(d.date("vencimento"));
    t->SetValorDocumento(d.currency("valor"));
    TRUVeBancoClass::LerQuantiasRetorno(t, d, {"iof", "abatimento", "desconto"});
    t->ValorMoraJuros = d.currency("juros").toDouble();
    t->ValorOutrosCreditos = d.currency("outrosCreditos");
    t->ValorDespesaCobranca = d.currency("despesaCobranca");
    if (recebidoLiquido) {
        // With 100.00 paid and a fee of 2.50 the amount received is 97.50. The fee must already be
        // in the title, so this stays after its assignment.
        t->ValorPago = d.currency("valorRecebido");
        t->ValorRecebido = t->ValorPago - t->ValorDespesaCobranca;
    } else {
        // ValorPago is not touched on this path and keeps what the title held.
        t->ValorRecebido = d.currency("valorRecebido");
    }
    t->SetNossoNumero(d.text("nossoNumero"));
    t->SetCarteira(d.text("carteira"));
    // The occurrence date serves as both credit and write-off date. An invalid one leaves these
    // two alone, though DataOcorrencia has taken it.
    if (dataOcorrencia.isValid()) {
        t->DataCredito = dataOcorrencia;
        t->DataBaixa = dataOcorrencia;
    }
    t->CodigoLiquidacao = d.text("codigoLiquidacao");
}

void preencherDetalhe400(const TRUVeCedente& c, TRUVeTitulo& t, const Campos400& d, CnabRecordWriter& w) {
    const TRUVeSacado& s = t.Sacado();
    const TRUVeSacadoAvalista& avalista = s.SacadoAvalista;
    // Without a tax id there is no guarantor, whatever its kind of person says.
    const QString tipoAvalista =
        avalista.CNPJCPF.isEmpty() ? QStringLiteral("0") : codigoPessoa(pessoasUmDoisNove, avalista.Pessoa);
    // Only the bank's issuing says "the bank prints": every other responsibility, pre-printed slips
    // included, is the beneficiary's own issue.
    const bool bancoEmite = c.ResponEmissao == TRUVeResponEmissao::tbBancoEmite ||
                            c.ResponEmissao == TRUVeResponEmissao::tbBancoReemite;
    QString instrucoes;
    // A protest date after the due date takes the place of both instructions: due on the 10th and
    // protested on the 15th gives "P6" and 5 days. A date on or before the due date counts as
    // none, and the title's two instruction codes are written.
    if (t.DataProtesto().isValid() && t.DataProtesto() > t.Vencimento())
        instrucoes =
            QStringLiteral("P6") + fitLeft(QString::number(t.Vencimento().daysTo(t.DataProtesto())), 2);
    else
        instrucoes = fitLeft(t.Instrucao1.trimmed(), 2) + fitLeft(t.Instrucao2.trimmed(), 2);

    // The bank's number is filled with zeros on the right, "12345678" becoming "1234567800", and a
    // longer one is not cut by leftJustified. Of the wallet only the first digit is written, "21"
    // giving "2". The emission and distribution codes both follow bancoEmite and have to change as
    // a pair. Only the first message line is sent.
    w.set("tipoInscricao", c.TipoInscricao == TRUVePessoaCedente::pFisica ? "01" : "02")
        .set("inscricao", c.CNPJCPF())
        .set("conta", d.conta)
        .set("seuNumero", t.SeuNumero)
        .set("nossoNumero", d.nossoNumero.leftJustified(10, QLatin1Char('0')))
        .set("codigoMulta", t.PercentualMulta > 0 ? "1" : "0")
        .setAmount("multa", (long double)t.PercentualMulta)
        .set("tipoAvalista", tipoAvalista)
        .set("inscricaoAvalista", avalista.CNPJCPF)
        .set("carteira", QString::number(integerOrZero(t.Carteira())).left(1))
        .set("movimento", d.movimento)
        .set("emissao", bancoEmite ? "00000" : "00501")
        .set("distribuicao", bancoEmite ? "21" : "01")
        .set("instrucoes", instrucoes)
        .set("codigoJuros", d.codigoJuros)
        .setDate("dataDesconto", dataDesde2000(t.DataDesconto))
        .set("tipoSacado", codigoPessoa({"01", "02", "99", "99"}, s.Pessoa))
        .set("endereco", s.Logradouro + s.Numero)
        .set("mensagem", t.Mensagem.isEmpty() ? QString() : t.Mensagem.first());
}

} // namespace talvex::bankslip::asbace
