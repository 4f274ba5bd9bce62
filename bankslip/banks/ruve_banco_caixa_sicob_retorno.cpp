// Caixa SICOB: the readers of its CNAB 240 and CNAB 400 returns. A file
// is read whole before anything of it is applied.
#include "bankslip/banks/ruve_banco_caixa_sicob.h"

#include "bankslip/banks/ruve_banco_caixa_sicob_registros.h"
#include "bankslip/banks/ruve_bancos_movimentos.h"
#include "bankslip/bankslip_exceptions.h"
#include "bankslip/bankslip_text.h"
#include "bankslip/cnab_layouts.h"
#include "bankslip/ruve_banco.h"
#include "bankslip/ruve_boleto.h"
#include "bankslip/ruve_cedente.h"
#include "bankslip/ruve_titulo.h"

#include <vector>

namespace talvex::bankslip {
namespace {

// A return's title, read before anything of the component changes.
struct SicobLido {
    // The CNAB 240 reader leaves carteira empty, as it takes no wallet from segment T; the CNAB
    // 400 reader fills it.
    QString seuNumero, numeroDocumento, carteira, nossoNumero, codigo;
    QStringList motivos;
};

} // namespace
} // namespace talvex::bankslip

using namespace talvex::bankslip;

namespace {

// A title read from either layout into the component's title.
// The title's numbers, wallet, occurrence and motives.
void aplicarSicobTitulo(TRUVeBancoClass* banco, TRUVeTitulo* t, const SicobLido& d) {
    // The wallet goes in before the number because the size a number may have depends on the
    // wallet.
    t->SetCarteira(d.carteira);
    t->SeuNumero = d.seuNumero;
    t->NumeroDocumento = d.numeroDocumento;
    t->SetNossoNumero(d.nossoNumero);
    // The type must be set before the loop below, which looks up each motive's description by it.
    // A code that is not a number is looked up as 0, while its text is still handed on as read.
    t->OcorrenciaOriginal.Tipo = banco->CodOcorrenciaToTipo(int(integerOrZero(d.codigo)));
    t->OcorrenciaOriginal.SetCodeFromReturn(d.codigo);
    // Code and description are appended together, so the two lists grow in step and an entry in
    // one matches the same entry in the other.
    for (const QString& m : d.motivos) {
        t->MotivoRejeicaoComando << m;
        t->DescricaoMotivoRejeicaoComando
            << banco->CodMotivoRejeicaoToDescricao(t->OcorrenciaOriginal.Tipo, int(integerOrZero(m)));
    }
}

// A number longer than the wallet's size would be refused half-way through the titles: refused first.
void checarNumero(TRUVeBancoClass* banco, const SicobLido& d, int linha) {
    // Only the wallet is passed, so number and agreement take their empty defaults. A number of
    // exactly the maximum passes: with a limit of 10, 10 digits are accepted and 11 are refused.
    const int maximo = banco->CalcularTamMaximoNossoNumero(d.carteira);
    if (d.nossoNumero.size() > maximo)
        throw ERUVeBoleto(QStringLiteral("Linha %1: nosso número \"%2\" maior que %3 dígitos.")
                              .arg(linha)
                              .arg(d.nossoNumero)
                              .arg(maximo));
}

} // namespace

void TRUVeCaixaEconomicaSICOB::LerHeaderRetorno240(const QStringList& ARetorno) {
    TRUVeBoleto* comp = boleto();
    const CnabRecordReader header = HeaderDoRetorno(caixa_sicob::retornoHeaderArquivo(), ARetorno);
    // In the CNAB 240 header, 2 marks a return and 1 a remittance, so a remittance opened by
    // mistake stops here.
    if (header.text("remessaRetorno") != QLatin1String("2"))
        throw ERUVeBoleto(comp->NomeArqRetorno + QStringLiteral(" não é um arquivo de retorno do ") + Nome());
    const QString agencia = header.trimmed("agencia");
    const QString conta = header.trimmed("conta");
    const QString contaDigito = header.text("digitoAgenciaConta");
    const QString nome = header.trimmed("nomeEmpresa");
    const QDate data = header.date("dataGeracao");
    // value(1) is the file's second line and gives an empty string, not an out-of-range access,
    // when the list has one line. The 2 is that line's number counted from 1.
    const CnabRecordReader lote(caixa_sicob::retornoHeaderLote(), ARetorno.value(1), 2);
    const QDate dataCredito = lote.date("dataCredito");
    const bool fisica = lote.text("tipoInscricao") == QLatin1String("1");
    // A company's id is joined from two fields: "123" and "45678000199" give "12345678000199". Any
    // type other than 1 is read this way.
    const QString inscricao = fisica ? lote.trimmed("inscricaoCpf")
                                     : (lote.text("inscricaoCnpj") + lote.text("inscricaoCpf")).trimmed();
    // Checked before the assignments below, so a header refused here has not yet changed the file
    // data, credit date or assignor.
    ValidarDadosRetorno(agencia, semZerosAEsquerda(conta), inscricao);

    TomarArquivoDoRetorno({data, int(integerOrZero(header.text("numeroArquivo")))});
    // A batch without a valid credit date leaves the earlier DataCreditoLanc in place.
    if (dataCredito.isValid())
        comp->DataCreditoLanc = dataCredito;
    // The assignor read from the file is shown for this reading; the configured one is checked, not
    // replaced, unless asked.
    if (comp->LeCedenteRetorno)
        TomarCedenteDoRetorno({fisica, nome, inscricao, semZerosAEsquerda(agencia), QStringLiteral("0"),
                               semZerosAEsquerda(conta), contaDigito},
                              {.tipoDepois = true});
}

void TRUVeCaixaEconomicaSICOB::LerSegmentoTRetorno240(TRUVeTitulo* ATitulo, const CnabRecordReader& r) {
    SicobLido t;
    // The names cross over here: the file's document field becomes SeuNumero, and the company's
    // own text at 106-130 becomes NumeroDocumento.
    t.seuNumero = r.text("documento");
    t.numeroDocumento = r.text("usoEmpresa");
    t.nossoNumero = cnabDigitosLidos(r, "nossoNumero");
    t.codigo = twoDigitCode(int(r.integer("ocorrencia")));
    // Only the first two characters count: "0312" yields motive "03". "00" means no motive and
    // leaves the list empty.
    const QString motivo = r.text("motivos").left(2);
    if (motivo.trimmed() != QLatin1String("00"))
        t.motivos << motivo;
    // Has to come before aplicarSicobTitulo, which starts changing the title's wallet and numbers.
    checarNumero(this, t, r.lineNumber());
    aplicarSicobTitulo(this, ATitulo, t);
    // An unreadable or empty due date keeps the one the title already has.
    if (const QDate vencimento = r.date("vencimento"); vencimento.isValid())
        ATitulo->SetVencimento(vencimento);
    ATitulo->SetValorDocumento(r.currency("valor"));
    ATitulo->ValorDespesaCobranca = r.currency("tarifa");
}

void TRUVeCaixaEconomicaSICOB::LerHeaderRetorno400(const QStringList& ARetorno) {
    TRUVeBoleto* comp = boleto();
    const CnabRecordReader header = HeaderDoRetorno(caixa_sicob::retornoHeader400(), ARetorno);
    const QString agencia = header.trimmed("agencia");
    const QString conta = header.trimmed("conta");
    const QDate data = header.date("dataGravacao");
    // This header's layout adds no tax id, so agency and account alone are checked, and the
    // assignor data below passes std::nullopt for person type and tax id.
    ValidarDadosRetorno(agencia, semZerosAEsquerda(conta));

    TomarArquivoDoRetorno({data, int(integerOrZero(header.text("numeroArquivo")))});
    if (comp->LeCedenteRetorno)
        TomarCedenteDoRetorno({std::nullopt, header.trimmed("nomeEmpresa"), std::nullopt,
                               semZerosAEsquerda(agencia), header.text("agenciaDigito"),
                               semZerosAEsquerda(conta), header.text("contaDigito"),
                               header.trimmed("codigoCedente")});
}

void TRUVeCaixaEconomicaSICOB::LerDetalheRetorno400(TRUVeTitulo* titulo, const CnabRecordReader& r) {
    SicobLido t;
    t.carteira = r.text("carteira");
    t.seuNumero = r.text("seuNumero");
    t.numeroDocumento = r.text("numeroDocumento");
    // Kept as a number for the range test below: occurrence 6 takes the motive at 87-88,
    // occurrence 11 takes none.
    const int c = int(r.integer("ocorrencia"));
    t.codigo = twoDigitCode(c);
    // The motive stays as the bank wrote it; one that is not a number reads as motive 0.
    if (c >= 2 && c <= 10)
        t.motivos << r.text("motivo");
    t.nossoNumero = cnabDigitosLidos(r, "nossoNumero");
    LerValoresDetalhe400(titulo, r);
    // The fields are looked up by name, so these strings must match the layout's; despesaCobranca
    // is the seven-position amount that retornoDetalhe400() places at 182.
    LerQuantiasRetorno(titulo, r, {"despesaCobranca", "outrasDespesas"});
    // Two conditions guard the date: creditoInformado must be a number other than zero and
    // creditoData a valid date. Otherwise DataCredito is not touched.
    if (integerOrZero(r.text("creditoInformado")) != 0)
        if (const QDate credito = r.date("creditoData"); credito.isValid())
            titulo->DataCredito = credito;
    checarNumero(this, t, r.lineNumber());
    aplicarSicobTitulo(this, titulo, t);
}
