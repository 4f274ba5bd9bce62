// Banese: the CNAB 240 remittance (segments P, Q and R) and return (segments T, U and W).
#include "bankslip/banks/ruve_banco_banese.h"

#include "bankslip/banks/ruve_banco_banese_registros.h"
#include "bankslip/banks/ruve_bancos_asbace.h"
#include "bankslip/bankslip_exceptions.h"
#include "bankslip/bankslip_text.h"
#include "bankslip/cnab_layouts.h"
#include "bankslip/cnab_record.h"
#include "bankslip/cnab_retorno240.h"
#include "bankslip/ruve_banco.h"
#include "bankslip/ruve_boleto.h"
#include "bankslip/ruve_cedente.h"
#include "bankslip/ruve_titulo.h"

#include <algorithm>
#include <vector>

namespace talvex::bankslip {
namespace {

using O = TRUVeTipoOcorrencia;

// Every title of a CNAB 240 return read before anything changes: its segments T, U and W, with the nosso
// número of its T checked to fit the bank's nine digits and the occurrence of each W read as a number.
std::vector<RetornoTitulo240> titulosConferidosBanese240(const QStringList& ARetorno) {
    const CnabRecordLayout& layoutT = banese::retornoSegmentoT();
    const CnabRecordLayout& layoutW = cnab240::segmentoW();
    // Looked up by name once, outside the loop, because a return may hold many titles.
    const CnabField &fNossoNumero = layoutT.field("nossoNumero"), &fOcorrenciaW = layoutW.field("ocorrencia");
    std::vector<RetornoTitulo240> titulos =
        coletarTitulos240(ARetorno, layoutT, {"ocorrencia", "vencimento", "valor", "tarifa"},
                          cnab240::segmentoU(), u"W", &layoutW);
    for (const RetornoTitulo240& lido : titulos) {
        // An empty field passes the digit test, since all_of is true for an empty range.
        const QStringView lido9 = lido.t.view(fNossoNumero).trimmed();
        // The limit is on the value and not on the length: the field may be filled with zeros on
        // the left as long as the number itself is at most 999999999. The explicit '0' to '9'
        // range also keeps out digits of other scripts, which QChar::isDigit would accept.
        if (!std::all_of(lido9.begin(), lido9.end(),
                         [](QChar c) { return c.unicode() >= '0' && c.unicode() <= '9'; }) ||
            integerOrZero(lido9) > 999999999)
            throw ECnabCampoInvalido(lido.t.lineNumber(), QStringLiteral("nossoNumero"),
                                     lido.t.text(fNossoNumero),
                                     QStringLiteral("o nosso número do Banese tem até 9 dígitos"));
        // The value is not used: the read is made here so that a failure comes before the
        // component is changed. LerMotivosRetorno240 reads the same field again when titles are
        // already being filled.
        for (const CnabRecordReader& w : lido.outros)
            w.integer(fOcorrenciaW);
    }
    return titulos;
}

// The text of the line, taken again from the last title when the line holds the same.
const QString& textoRepetidoBanese(QString& guardado, QStringView lido) {
    // A null string means that no line was read yet, so the first text is always stored. A QString
    // copied from the returned reference shares its buffer, so a run of equal names needs one
    // allocation. The reference changes content at the next different text, so callers must copy
    // it at once.
    if (guardado.isNull() || !cnabMesmoTexto(lido, guardado))
        guardado = lido.toString();
    return guardado;
}

} // namespace
} // namespace talvex::bankslip

using namespace talvex::bankslip;

// The segments of a title all carry its number in the batch; the batch trailer counts and sums the titles.
void TRUVeBancoBanese::CompletarHeaders240(Registro240& AArquivo, Registro240& ALote) {
    const TRUVeCedente* c = boleto()->Cedente();
    // The file header also tells a test remittance from a production one, by the Homologacao
    // switch of the component; the batch header gets only the two digits.
    AArquivo.set("agenciaDigito", c->AgenciaDigito)
        .set("contaDigito", c->ContaDigito)
        .set("reservadoEmpresa", boleto()->Homologacao ? "REMESSA-TESTE" : "REMESSA-PRODUCAO");
    ALote.set("agenciaDigito", c->AgenciaDigito).set("contaDigito", c->ContaDigito);
}

QString TRUVeBancoBanese::DefineNossoNumero240(TRUVeTitulo* ATitulo) {
    // Punctuation is dropped but nothing is cut or padded, and the check digit is not added here.
    return onlyDigits(ATitulo->NossoNumero());
}

void TRUVeBancoBanese::CompletarSegmentos240(TRUVeTitulo* t, Registro240& p, Registro240& q, Registro240* r) {
    // The bank's CNAB 240 has no movement codes of its own here: any other request would reach it as a
    // new registration.
    if (t->OcorrenciaOriginal.Tipo != O::toRemessaRegistrar)
        throw ERUVeBoleto(QStringLiteral("Título %1: a remessa CNAB 240 do Banese só registra títulos; a "
                                         "ocorrência \"%2\" não pode ser enviada.")
                              .arg(t->NumeroDocumento, tipoOcorrenciaDescricao(t->OcorrenciaOriginal.Tipo)));
    const TRUVeSacado& s = t->Sacado();
    const bool juros = t->ValorMoraJuros > 0;
    // A code given on the title wins and only its first character is sent, even when the interest
    // is zero. Without a code, interest above zero gives "1" and no interest gives "3".
    const QString codigoMora = juros && t->CodigoMora().isEmpty() ? QStringLiteral("1")
                               : t->CodigoMora().isEmpty()        ? QStringLiteral("3")
                                                                  : t->CodigoMora().left(1);
    const bool desconto = t->ValorDesconto > Currency();
    // A protest date alone is not enough: the term must be at least one day, or the title goes
    // with "3".
    const bool protesto = t->DataProtesto().isValid() && t->DiasDeProtesto() >= 1;
    // A write-off date on or before the due date is ignored, which keeps the number of days sent
    // for it positive.
    const bool baixa = t->DataBaixa.isValid() && t->DataBaixa > t->Vencimento();
    // "2" is left for one case: a protest date after the due date with no usable write-off date.
    // Due on 10 March with protest on 15 March gives "2"; adding a write-off on 30 April gives "1"
    // and 51 days.
    const bool codigoBaixa1 = !t->DataProtesto().isValid() || t->DataProtesto() <= t->Vencimento() || baixa;

    // diasBaixa counts from the due date to the write-off date; without a usable one 60 is
    // written, whichever write-off code goes with it. usoEmpresa falls back to the document number
    // when the title has no SeuNumero.
    p.set("especie", asbace::codigoEspecie240(t->EspecieDoc, Qt::CaseInsensitive, true))
        .set("codigoMora", codigoMora)
        .set("codigoDesconto", desconto ? "1" : "0")
        .set("usoEmpresa", fitLeft(t->SeuNumero.isEmpty() ? t->NumeroDocumento : t->SeuNumero, 25))
        .set("codigoProtesto", protesto ? "1" : "3")
        .set("codigoBaixa", codigoBaixa1 ? "1" : "2")
        .setCount("diasBaixa", baixa ? t->Vencimento().daysTo(t->DataBaixa) : 60);

    const TRUVeSacadoAvalista& avalista = s.SacadoAvalista;
    // An empty guarantor name means that there is no guarantor and gives "0", whatever the Pessoa
    // field holds.
    q.set("tipoInscricaoAvalista", avalista.NomeAvalista.isEmpty()             ? "0"
                                   : avalista.Pessoa == TRUVePessoa::pJuridica ? "2"
                                                                               : "1");
    // The test is written as "not above zero", so a zero or negative percentage sends "0" before
    // MultaValorFixo is looked at; above zero, a fixed amount gives "1" and a percentage "2".
    r->set("codigoMulta", !(t->PercentualMulta > 0) ? "0" : t->MultaValorFixo ? "1" : "2");
}

// The segment T's fields, found once for the whole file, and what the last title read: titles of a file
// mostly share the payer's name when the bank leaves it blank, the collecting agency and the motives, whose
// texts are taken again when the line holds the same.
struct TRUVeBancoBanese::LeituraRetorno240 {
    // Members are initialised in the order they are declared, so the two layouts must stay above
    // the field references that are taken from them.
    const CnabRecordLayout& layoutT = banese::retornoSegmentoT();
    const CnabRecordLayout& layoutW = cnab240::segmentoW();
    const CnabField &fOcorrencia = layoutT.field("ocorrencia"), &fSeuNumero = layoutT.field("seuNumero"),
                    &fNumeroDocumento = layoutT.field("numeroDocumento"),
                    &fNomePagador = layoutT.field("nomePagador"), &fCarteira = layoutT.field("carteira"),
                    &fBancoCobrador = layoutT.field("bancoCobrador"),
                    &fAgenciaCobradora = layoutT.field("agenciaCobradora"),
                    &fMotivos = layoutT.field("motivos"), &fFormaPagamento = layoutT.field("formaPagamento"),
                    &fNossoNumero = layoutT.field("nossoNumero"), &fMotivoW = layoutW.field("motivo"),
                    &fOcorrenciaW = layoutW.field("ocorrencia");
    // These readers and carteiras keep state from title to title, so one LeituraRetorno240 must
    // serve a whole file and not be shared between files.
    CnabDataRepetida vencimento{layoutT.field("vencimento")};
    CnabValorRepetido valor{layoutT.field("valor")}, tarifa{layoutT.field("tarifa")};
    CamposU240 camposU{cnab240::segmentoU()};
    TRUVeCarteirasLidas carteiras;
    QString nomeLido, agenciaLida;
    // Both are null until the first title is done. anterior points to a title of the component's
    // list and lidoAnterior to an element of the vector held by LerRetorno240; neither may be
    // cleared or moved while the loop runs.
    const TRUVeTitulo* anterior = nullptr;
    const RetornoTitulo240* lidoAnterior = nullptr;

    // The motives of a title hang only on its occurrence, its channel and its W segments' codes.
    bool mesmosMotivos(const RetornoTitulo240& a, const RetornoTitulo240& b) const {
        // The number of W segments is compared here, before the loop, so that the index of one
        // title is valid for the other. The fields are compared as raw text, without conversion.
        if (a.t.view(fOcorrencia) != b.t.view(fOcorrencia) || a.t.view(fMotivos) != b.t.view(fMotivos) ||
            a.outros.size() != b.outros.size())
            return false;
        for (qsizetype k = 0; k < a.outros.size(); ++k)
            if (a.outros[k].view(fMotivoW) != b.outros[k].view(fMotivoW) ||
                a.outros[k].view(fOcorrenciaW) != b.outros[k].view(fOcorrenciaW))
                return false;
        return true;
    }
};

// Works in two halves. The first reads the headers, checks them against the configured beneficiary
// and collects all titles; the second clears the list and fills the component. Whatever can refuse
// the file as a whole belongs in the first half.
void TRUVeBancoBanese::LerRetorno240(const QStringList& ARetorno) {
    TRUVeBoleto* comp = boleto();
    // value(0) gives an empty string for an empty file, which is then refused here; after this
    // test at(0) is known to exist.
    if (!ARetorno.value(0).startsWith(QLatin1String("047")))
        throw ERUVeBoleto(comp->NomeArqRetorno + QStringLiteral("não é um arquivo de retorno do ") + Nome());
    const CnabRecordReader header(banese::retornoHeaderArquivo240(), ARetorno.at(0), 1);
    const CnabRecordReader lote(banese::retornoHeaderLote240(), ARetorno.value(1), 2);
    const QString nome = header.trimmed("nomeEmpresa");
    const QString agencia = header.trimmed("agencia");
    const QString conta = header.trimmed("conta");
    const QString contaDigito = header.text("digitoConta");
    const int numeroArquivo = int(header.integer("numeroArquivo"));
    // Both dates come from the batch header, while the file number comes from the file header.
    const QDate dataArquivo = lote.date("dataGravacao");
    const QDate dataCredito = lote.date("dataCredito");
    const TRUVeCedente* c = comp->Cedente();
    // Which fields form the document depends on the configured beneficiary and not on the file:
    // for a company two neighbouring fields are joined and the last 14 characters kept, for a
    // person one field is enough.
    const QString cnpjcpf =
        c->TipoInscricao == TRUVePessoaCedente::pJuridica
            ? (lote.text("inicioInscricao") + lote.text("inscricaoFisica")).trimmed().right(14)
            : lote.trimmed("inscricaoFisica");
    ValidarDadosRetorno(agencia, conta + contaDigito, cnpjcpf, true);

    // Last step before anything is changed: an exception here leaves the beneficiary and the
    // previous list as they were.
    const std::vector<RetornoTitulo240> titulos = titulosConferidosBanese240(ARetorno);
    // Only on request does the file replace the beneficiary's data. The branch digit is set to "0"
    // rather than read, and CodigoCedente becomes the account followed by its digit.
    if (comp->LeCedenteRetorno) {
        TRUVeCedente* ced = comp->Cedente();
        ced->Nome = nome;
        ced->SetCNPJCPF(cnpjcpf);
        ced->SetAgencia(agencia);
        ced->AgenciaDigito = QStringLiteral("0");
        ced->SetConta(conta);
        ced->ContaDigito = contaDigito;
        ced->CodigoCedente = conta + contaDigito;
        ced->TipoInscricao = lote.text("tipoInscricao") == QLatin1String("1") ? TRUVePessoaCedente::pFisica
                                                                              : TRUVePessoaCedente::pJuridica;
    }
    comp->NumeroArquivo = numeroArquivo;
    // An invalid date keeps the one the component already had; the credit date below follows the
    // same rule.
    if (dataArquivo.isValid())
        comp->DataArquivo = dataArquivo;
    if (dataCredito.isValid())
        comp->DataCreditoLanc = dataCredito;
    comp->ListadeBoletos().Clear();
    LeituraRetorno240 leitura;
    for (const RetornoTitulo240& lido : titulos) {
        TRUVeTitulo* titulo = comp->CriarTituloNaLista();
        LerTituloRetorno240(titulo, lido, leitura);
        // Moved forward only after the title is complete, because the next one may copy its texts
        // and motive lists.
        leitura.anterior = titulo;
        leitura.lidoAnterior = &lido;
    }
}

// Fills one title from its T segment, then from its U when there is one, and leaves the motives
// for last. The order matters: the nosso número must be set before it can stand in for a missing
// SeuNumero, and the occurrence type before motives are described.
void TRUVeBancoBanese::LerTituloRetorno240(TRUVeTitulo* ATitulo, const RetornoTitulo240& ALido,
                                           LeituraRetorno240& ALeitura) {
    const CnabRecordReader& t = ALido.t;
    const int ocorrencia = int(t.integer(ALeitura.fOcorrencia));
    ATitulo->OcorrenciaOriginal.Tipo = CodOcorrenciaToTipo(ocorrencia);
    // Any code that is not exactly two digits is kept as it was written in the line.
    const QStringView codigoLido = t.view(ALeitura.fOcorrencia);
    // Two digits, as nearly every code is: the shared text of its number.
    ATitulo->OcorrenciaOriginal.SetCodeFromReturn(codigoLido.size() == 2 && codigoLido[0].isDigit() &&
                                                          codigoLido[1].isDigit()
                                                      ? twoDigitCode(ocorrencia)
                                                      : codigoLido.toString());
    ATitulo->SeuNumero = t.trimmed(ALeitura.fSeuNumero);
    ATitulo->NumeroDocumento = t.text(ALeitura.fNumeroDocumento);
    ATitulo->Sacado().NomeSacado = textoRepetidoBanese(ALeitura.nomeLido, t.view(ALeitura.fNomePagador));
    const QDate dataVencimento = ALeitura.vencimento(t);
    if (dataVencimento.isValid())
        ATitulo->SetVencimento(dataVencimento);
    ATitulo->SetValorDocumento(ALeitura.valor(t));
    ATitulo->ValorDespesaCobranca = ALeitura.tarifa(t);
    // Zero-filled to the field by the bank: the number, checked to fit nine digits before any title was read.
    ATitulo->SetNossoNumero(QString::number(integerOrZero(t.view(ALeitura.fNossoNumero))));
    ALeitura.carteiras.Aplicar(ATitulo, t.view(ALeitura.fCarteira));
    // A blank field is treated as 0 before any conversion is tried, and 0 is then stored as 104.
    const qint64 bancoCobrador =
        t.view(ALeitura.fBancoCobrador).trimmed().isEmpty() ? 0 : t.integer(ALeitura.fBancoCobrador, -1);
    ATitulo->Liquidacao.Banco = bancoCobrador == 0 ? 104 : int(bancoCobrador);
    ATitulo->Liquidacao.Agencia =
        textoRepetidoBanese(ALeitura.agenciaLida, t.view(ALeitura.fAgenciaCobradora));
    ATitulo->Liquidacao.Origem.clear();
    // One field has two uses: for occurrences 6, 9 and 17 it is the settlement channel, and for 2,
    // 3, 26 and 30 LerMotivosRetorno240 takes it as the motive. It is converted once, here, for
    // both.
    const QStringView canal = t.view(ALeitura.fMotivos);
    bool canalNumerico = false;
    const qint64 motivo = textToInteger(canal, canalNumerico);
    if (ocorrencia == 6 || ocorrencia == 9 || ocorrencia == 17) {
        const TRUVeTitulo* anterior = ALeitura.anterior;
        // When the text repeats, the previous title's string is assigned so that both share one
        // buffer; the value is the same either way.
        ATitulo->CodigoLiquidacao =
            anterior && canal == anterior->CodigoLiquidacao ? anterior->CodigoLiquidacao : canal.toString();
        // A channel that is not a number is looked up as 0, while CodigoLiquidacao still keeps its
        // text.
        ATitulo->CodigoLiquidacaoDescricao = CodigoLiquidacao_Descricao(canalNumerico ? int(motivo) : 0);
        // 1 is cash and 2 is cheque; any other value, blank included, leaves the payment form
        // empty.
        const qint64 forma = integerOrZero(t.view(ALeitura.fFormaPagamento));
        ATitulo->Liquidacao.FormaPagto = forma == 1   ? QStringLiteral("Dinheiro")
                                         : forma == 2 ? QStringLiteral("Cheque")
                                                      : QString();
    }
    // True for a SeuNumero of zeros alone and also for an empty one. In both cases the nosso
    // número replaces it, and the document number read from the line is overwritten too.
    if (std::all_of(ATitulo->SeuNumero.cbegin(), ATitulo->SeuNumero.cend(),
                    [](QChar c) { return c == QLatin1Char('0'); })) {
        ATitulo->SeuNumero = ATitulo->NossoNumero();
        ATitulo->NumeroDocumento = ATitulo->NossoNumero();
    }
    // Segment U is optional: without it the title keeps only what its T gave.
    if (ALido.u)
        ALeitura.camposU.aplicar(ATitulo, *ALido.u);
    LerMotivosRetorno240(ATitulo, ocorrencia, canalNumerico, motivo, ALido, ALeitura);
}

void TRUVeBancoBanese::LerMotivosRetorno240(TRUVeTitulo* ATitulo, int AOcorrencia, bool ACanalNumerico,
                                            qint64 AMotivo, const RetornoTitulo240& ALido,
                                            const LeituraRetorno240& ALeitura) {
    // Equal segments give equal motives, so the finished lists of the previous title are copied
    // and the table lookups skipped. The first title has no predecessor and always goes through
    // the steps below.
    if (ALeitura.lidoAnterior && ALeitura.mesmosMotivos(ALido, *ALeitura.lidoAnterior)) {
        ATitulo->MotivoRejeicaoComando = ALeitura.anterior->MotivoRejeicaoComando;
        ATitulo->DescricaoMotivoRejeicaoComando = ALeitura.anterior->DescricaoMotivoRejeicaoComando;
        return;
    }
    // A zero means that no motive was given and adds nothing. For occurrence 3 with motive 045,
    // "45" is stored without its zero, next to the description found for the title's own type.
    if ((AOcorrencia == 2 || AOcorrencia == 3 || AOcorrencia == 26 || AOcorrencia == 30) && ACanalNumerico &&
        AMotivo != 0) {
        ATitulo->MotivoRejeicaoComando << QString::number(AMotivo);
        ATitulo->DescricaoMotivoRejeicaoComando
            << CodMotivoRejeicaoToDescricao(ATitulo->OcorrenciaOriginal.Tipo, int(AMotivo));
    }
    // A motive of the payer's segment that is not a number is kept as the bank wrote it.
    for (const CnabRecordReader& w : ALido.outros) {
        // Motives of the W segments follow the one of the T, in file order. Each pass adds one
        // entry to both lists, which must stay the same length so that code and description match
        // by position.
        const QString codigo = w.text(ALeitura.fMotivoW);
        ATitulo->MotivoRejeicaoComando << codigo;
        bool numero = false;
        const int n = int(textToInteger(codigo, numero));
        // The description is looked up by the occurrence written in the W itself, which need not
        // be the one of the title's T.
        ATitulo->DescricaoMotivoRejeicaoComando
            << (numero ? CodMotivoRejeicaoToDescricao(
                             CodOcorrenciaToTipo(int(w.integer(ALeitura.fOcorrenciaW))), n)
                       : codigo);
    }
}
