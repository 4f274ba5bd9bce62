// What the CNAB 400 return readers of banks with their own detail tables share.
#include "bankslip/banks/ruve_bancos_retorno400.h"

#include "bankslip/bankslip_exceptions.h"
#include "bankslip/bankslip_text.h"
#include "bankslip/cnab_generic_records.h"
#include "bankslip/cnab_retorno240.h"
#include "bankslip/ruve_banco_class.h"
#include "bankslip/ruve_boleto.h"
#include "bankslip/ruve_cedente.h"
#include "bankslip/ruve_titulo.h"

namespace talvex::bankslip {

void conferirRetorno400(TRUVeBoleto* comp, const QStringList& linhas, bool doBanco,
                        const QString& nomeBanco) {
    // The bank is checked before the length, so a short file of another bank is reported as
    // belonging to another bank and not as truncated. The caller decides doBanco.
    if (!doBanco)
        throw ERUVeException(comp->NomeArqRetorno + QStringLiteral(" não é um arquivo de retorno do ") +
                             nomeBanco);
    // Fewer than two lines means at most a header. A header with one more line passes, whatever
    // that line is.
    if (linhas.size() < 2)
        throw ERUVeBoleto(QStringLiteral("Arquivo de retorno %1 truncado: falta o trailer.\r\n"
                                         "Nada do arquivo foi lido nem lançado.")
                              .arg(comp->NomeArqRetorno));
}

Currency lerValoresRetorno400(TRUVeTitulo* t, const CnabRecordReader& r) {
    // The occurrence date is assigned even when it is not valid, unlike the due and credit dates
    // below, which replace the title's only when they are valid.
    t->DataOcorrencia = r.date("dataOcorrencia");
    if (const QDate vencimento = r.date("vencimento"); vencimento.isValid())
        t->SetVencimento(vencimento);
    if (const QDate credito = r.date("dataCredito"); credito.isValid())
        t->DataCredito = credito;
    t->SetValorDocumento(r.currency("valor"));
    TRUVeBancoClass::LerQuantiasRetorno(
        t, r, {"despesaCobranca", "outrasDespesas", "iof", "abatimento", "desconto"});
    // The amount paid is read between the discount and the other credits, which is why the amounts
    // go through two calls. It is not stored in the title here: the caller must file the returned
    // value.
    const Currency pago = r.currency("valorPago");
    TRUVeBancoClass::LerQuantiasRetorno(t, r, {"outrosCreditos", "juros"});
    return pago;
}

// The catch takes ERUVeException and what derives from it, ERUVeBoleto included; other exceptions
// still reach the caller.
void tomarInscricaoDoRetorno(TRUVeCedente* cedente, const QString& inscricao) {
    try {
        cedente->SetCNPJCPF(inscricao);
    } catch (const ERUVeException&) {
        // Left as it was.
    }
}

void conferirNossoNumero400(const CnabRecordReader& r, const CnabRecordLayout& detalhe,
                            const QString& arquivo) {
    const QString nosso = r.trimmed("nossoNumero");
    // If dropping the non-digits shortens the text, it held something else: "12A4" keeps three of
    // four characters and is refused. An empty field passes, since both sizes are 0.
    if (onlyDigits(nosso).size() == nosso.size())
        return;
    // The layout is needed only for the message. The last position is inclusive: a field at 71
    // with size 12 is named as 71 to 82.
    const CnabField& f = detalhe.field("nossoNumero");
    throw ERUVeBoleto(QStringLiteral("Arquivo de retorno %1, linha %2, posições %3 a %4: o nosso número "
                                     "\"%5\" não é um número.\r\nNada do arquivo foi lido nem lançado.")
                          .arg(arquivo)
                          .arg(r.lineNumber())
                          .arg(f.position)
                          .arg(f.position + f.size - 1)
                          .arg(nosso));
}

void conferirValoresDetalhe400(const CnabRecordReader& r, const CnabRecordLayout& detalhe) {
    // The names follow the order in which lerValoresRetorno400 reads them, with the occurrence in
    // front. A field added to that reading belongs here too, or it goes unchecked before the
    // titles are changed.
    conferirCampos(r, detalhe,
                   {"ocorrencia", "dataOcorrencia", "vencimento", "dataCredito", "valor", "despesaCobranca",
                    "outrasDespesas", "iof", "abatimento", "desconto", "valorPago", "outrosCreditos",
                    "juros"});
}

InscricaoRetorno400 inscricaoRetorno400(const QStringList& linhas) {
    // value(1) gives an empty string when there is no second line, so the call does not index out
    // of range; the 2 is the line number handed to the reader.
    const CnabRecordReader primeira(generic::inscricaoDetalhe400(), linhas.value(1), 2);
    InscricaoRetorno400 r;
    r.pessoaFisica = integerOrZero(primeira.view("tipoInscricao")) == 1;
    // A natural person's number sits at the right of a wider field: "00012345678901" becomes
    // "12345678901". For any other kind the field is kept as read.
    r.inscricao = r.pessoaFisica ? primeira.text("inscricao").right(11) : primeira.text("inscricao");
    return r;
}

void tomarCedenteRetorno400(TRUVeBoleto* comp, const CnabRecordReader& header,
                            const InscricaoRetorno400& inscricao, const QString& codigoEmpresa,
                            const QString& nome) {
    TRUVeCedente* cedente = comp->Cedente();
    comp->NumeroArquivo = int(header.integer("numeroArquivo"));
    // A header date that is not valid leaves the component's date as it was, while the file number
    // above is overwritten in each case.
    if (header.date("dataArquivo").isValid())
        comp->DataArquivo = header.date("dataArquivo");
    cedente->TipoInscricao =
        inscricao.pessoaFisica ? TRUVePessoaCedente::pFisica : TRUVePessoaCedente::pJuridica;
    // Number, date and kind are taken whatever this flag says. Here an exception from SetCNPJCPF
    // passes on to the caller, whereas tomarInscricaoDoRetorno absorbs it.
    if (comp->LeCedenteRetorno) {
        cedente->SetCNPJCPF(inscricao.inscricao);
        cedente->CodigoCedente = codigoEmpresa;
        cedente->Nome = nome;
    }
}

} // namespace talvex::bankslip
