// Caixa: CNAB 240 headers, segments P, Q, R and S, trailers and the movement codes.
#include "bankslip/banks/ruve_banco_caixa.h"

#include "bankslip/banks/ruve_banco_caixa_240_registros.h"
#include "bankslip/bankslip_text.h"
#include "bankslip/cnab_layouts.h"
#include "bankslip/cnab_record.h"
#include "bankslip/ruve_banco.h"
#include "bankslip/ruve_boleto.h"
#include "bankslip/ruve_cedente.h"
#include "bankslip/ruve_titulo.h"

namespace talvex::bankslip {
namespace {

using T = TRUVeTipoOcorrencia;

} // namespace
} // namespace talvex::bankslip

using namespace talvex::bankslip;

// Only code 48 is answered here; any other code, 1 for example, takes the meaning the base class
// gives it.
TRUVeTipoOcorrencia TRUVeCaixaEconomica::CodOcorrenciaToTipoRemessa(int CodOcorrencia) {
    // 48 is read back, never written.
    return CodOcorrencia == 48 ? T::toRemessaAlterarValorMinimo
                               : TRUVeBancoClass::CodOcorrenciaToTipoRemessa(CodOcorrencia);
}

// Returns exactly 80 characters whatever the title holds: messages 0 and 1, each cut or padded to
// 40. Messages from index 2 on belong to MontarMensagensSegmentoS.
QString TRUVeCaixaEconomica::MontarMensagensSegmentoR(TRUVeTitulo* ATitulo) {
    const QStringList& m = ATitulo->Mensagem;
    if (m.isEmpty())
        return QString(80, QLatin1Char(' '));
    // value() rather than at(): with a single message index 1 does not exist, and value() then
    // gives an empty string that pads to 40 blanks.
    return m.value(0).leftJustified(40, QLatin1Char(' '), true) +
           m.value(1).leftJustified(40, QLatin1Char(' '), true);
}

// Carries messages 2 to 6 in five slots of 40 characters, 200 in all. With four messages, indexes
// 2 and 3 fill 80 characters and the last 120 are blank; a message from index 7 on is not written.
QString TRUVeCaixaEconomica::MontarMensagensSegmentoS(TRUVeTitulo* ATitulo) {
    const QStringList& m = ATitulo->Mensagem;
    QString texto;
    if (m.size() > 2)
        for (int i = 2; i < std::min<qsizetype>(m.size(), 7); ++i)
            texto += m.at(i).leftJustified(40, QLatin1Char(' '), true);
    return texto.leftJustified(200, QLatin1Char(' '), true);
}

// The slots are positional, so the order file header, batch header, P, Q, R, batch trailer, file
// trailer must hold. Segment S has no slot: SegmentosSeguintes240 appends it.
const TRUVeBancoClass::Tabelas240* TRUVeCaixaEconomica::LayoutsRemessa240() const {
    static const Tabelas240 t{&caixaHeaderArquivo(), &caixaHeaderLote(), &caixaSegmentoP(),
                              &caixaSegmentoQ(),     &caixaSegmentoR(),  &caixaTrailerLote(),
                              &caixaTrailerArquivo()};
    return &t;
}

void TRUVeCaixaEconomica::CompletarHeaders240(Registro240& AArquivo, Registro240& ALote) {
    const QString codigo = CodigoCedenteFormatado(boleto()->Cedente());
    AArquivo.set("beneficiario", codigo.leftJustified(7, QLatin1Char('0')))
        .set("nomeBanco", "CAIXA ECONOMICA FEDERAL")
        .set("reservadoEmpresa", boleto()->Homologacao ? "REMESSA-TESTE" : "REMESSA-PRODUCAO");
    // A six-digit code such as 123456 is written twice, as 1234560 in the seven-place field and as
    // itself in beneficiario6. A code of any other length leaves beneficiario6 at zeros.
    ALote.set("beneficiario", codigo.leftJustified(7, QLatin1Char('0')))
        .set("beneficiario6", codigo.size() == 6 ? codigo : QStringLiteral("000000"));
}

// All three records are written without a test, r included, so r must not be null;
// LayoutsRemessa240 supplies the segment R layout.
void TRUVeCaixaEconomica::CompletarSegmentos240(TRUVeTitulo* RUVeTitulo, Registro240& p, Registro240& q,
                                                Registro240* r) {
    TRUVeTitulo* t = RUVeTitulo;
    const TRUVeCedente* c = boleto()->Cedente();
    // Checked first: a refused wallet leaves the counters as they were.
    const QString modalidade = ModalidadeCarteira(t);
    // The number without the modality, which has a field of its own.
    const QString nosso =
        t->NossoNumero().trimmed().isEmpty() ? QString() : fitLeft(onlyDigits(t->NossoNumero()), 15);
    const QString codigo = CodigoCedenteFormatado(c).leftJustified(7, QLatin1Char('0'));

    const QString distribuicao = CodigoEmissao240({"20", "11", "41", "50", ""});
    const bool mora = t->ValorMoraJuros > 0;
    // A code set on the title wins, cut to its first character. Without one, interest gives "1"
    // and no interest gives "3".
    const QString codigoMora = mora && t->CodigoMora().isEmpty() ? QStringLiteral("1")
                               : t->CodigoMora().isEmpty()       ? QStringLiteral("3")
                                                                 : t->CodigoMora().left(1);
    const bool protesto = t->DataProtesto().isValid() && t->DiasDeProtesto() >= 1;
    const bool baixa = t->DataBaixa.isValid() && t->DataBaixa > t->Vencimento();
    // Code "2" for codigoBaixa needs a protest after the due date and no write-off date after it.
    // Due on day 10 with protest on day 20 gives "2"; adding a write-off on day 30 gives "1".
    const bool protestoDepois = t->DataProtesto().isValid() && t->DataProtesto() > t->Vencimento();

    p.set("beneficiario", codigo)
        .set("modalidade", modalidade)
        .set("nossoNumero", nosso)
        .set("distribuicao", distribuicao)
        .set("codigoMora", codigoMora)
        .set("usoEmpresa", t->SeuNumero.isEmpty() ? t->NumeroDocumento : t->SeuNumero)
        .set("codigoProtesto", protesto ? "1" : "3")
        .set("codigoBaixa", protestoDepois && !baixa ? "2" : "1");

    const TRUVeSacado& s = t->Sacado();
    const TRUVeSacadoAvalista& a = s.SacadoAvalista;
    // The guarantor's name decides whether there is one: an empty name gives "0", even if a kind
    // of person is set.
    q.set("tipoInscricaoAvalista",
          a.NomeAvalista.isEmpty() ? "0" : (a.Pessoa == TRUVePessoa::pJuridica ? "2" : "1"))
        .set("bancoCorrespondente", LayoutVersaoArquivo() == 50 ? "   " : "000");

    const bool multa = t->PercentualMulta > 0;
    r->set("codigoMulta", !multa ? "0" : (t->MultaValorFixo ? "1" : "2"))
        .set("mensagens", MontarMensagensSegmentoR(t))
        .set("email", s.Email);
}

// The test looks at the whole list, so a title with one or two messages still gets a segment S,
// with 200 blanks for its texts.
void TRUVeCaixaEconomica::SegmentosSeguintes240(TRUVeTitulo* t, const QString& AMovimento, int ASequencial,
                                                std::vector<Registro240>& ASegmentos) {
    if (t->Mensagem.isEmpty())
        return;
    CnabRecordWriter seg =
        SegmentoS240(caixaSegmentoS(), AMovimento, ASequencial, MontarMensagensSegmentoS(t));
    seg.set("tipoImpressao", t->Verso ? "2" : "3");
    ASegmentos.push_back(seg);
}
