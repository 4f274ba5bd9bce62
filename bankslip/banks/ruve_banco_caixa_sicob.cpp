// Caixa SICOB: identity, nosso número and assignor digits, barcode, printed fields and both remittances.
#include "bankslip/banks/ruve_banco_caixa_sicob.h"

#include "bankslip/banks/ruve_banco_caixa_sicob_records.h"
#include "bankslip/banks/ruve_bancos_movimentos.h"
#include "bankslip/bankslip_exceptions.h"
#include "bankslip/bankslip_text.h"
#include "bankslip/cnab_remittance.h"
#include "bankslip/ruve_banco.h"
#include "bankslip/ruve_boleto.h"
#include "bankslip/ruve_cedente.h"
#include "bankslip/ruve_titulo.h"

namespace talvex::bankslip {
namespace {

using O = TRUVeTipoOcorrencia;

QString tituloRef(TRUVeTitulo* t) {
    return t->NumeroDocumento.trimmed().isEmpty() ? t->NossoNumero() : t->NumeroDocumento.trimmed();
}

// The interest date: the one set, else the day after the due date.
QDate dataOuDiaSeguinte(const QDate& data, TRUVeTitulo* t) {
    return data.isValid() ? data : t->Vencimento().addDays(1);
}

} // namespace
} // namespace talvex::bankslip

using namespace talvex::bankslip;

TRUVeCaixaEconomicaSICOB::TRUVeCaixaEconomicaSICOB(TRUVeBanco* AOwner) : TRUVeBancoClass(AOwner) {
    static const TabelaEspecies especies400{.comuns = especies::brasil400(), .fora = "00"};
    fpEspecies400 = &especies400;
    static const TabelaEspecies especies240{
        .linhas = {{"NF", "99"}, {"DD", "99"}, {"CPR", "99"}}, .comuns = especiesPadrao240(), .fora = "99"};
    fpEspecies240 = &especies240;
    static const TabelaOcorrenciasRemessa movimentos240 = {
        .linhas = {{O::toRemessaConcederDesconto, 7},
                   {O::toRemessaCancelarDesconto, 8},
                   {O::toRemessaCancelarInstrucaoProtesto, 10},
                   {O::toRemessaDispensarJuros, 31}},
        .comuns = remessaPadrao(),
    };
    fpMovimentos240 = &movimentos240;
    fpMovimentos400 = &movimentos::cnab400();
    fpTiposRegistroRetorno400 = QStringLiteral("17");
    fpTiposTituloRetorno400 = QStringLiteral("17");
    fpRetornoDetalhe400 = &talvex::bankslip::caixa_sicob::retornoDetalhe400();
    DefinirFicha("Caixa Economica Federal", 104, 0, {.agencia = 5, .conta = 8});
    setWebAddress(QStringLiteral("www.caixa.gov.br"));
    static const Tabelas400 tabelas400{&caixa_sicob::header400(), &caixa_sicob::detalhe400()};
    fpTabelas400 = &tabelas400;
    static const TabelasRemessa240 tabelas240{&caixa_sicob::headerArquivo(), &caixa_sicob::headerLote(),
                                              &caixa_sicob::segmentoP(),     &caixa_sicob::segmentoQ(),
                                              &caixa_sicob::segmentoR(),     &caixa_sicob::trailerLote(),
                                              &caixa_sicob::trailerArquivo()};
    fpTabelas240 = &tabelas240;
    fpRetornoSegmentoT240 = &caixa_sicob::retornoSegmentoT();
    fpAgenciaDVObrigatorio = false;
    fpLocalPagamento = QStringLiteral("Preferencialmente nas Casas Lotéricas até o valor limite");
    static const TabelaOcorrenciasRemessa remessas = {
        .linhas = movimentos::brasil400(),
        .escreveCodigos = false,
        .comuns = remessaPadrao(),
    };
    fpOcorrenciasRemessa = &remessas;
}

void TRUVeCaixaEconomicaSICOB::setWebAddress(const QString& address) {
    fpOrientacoesBanco.clear();
    fpOrientacoesBanco.append(
        QStringLiteral("SAC CAIXA: 0800 726 0101 (informações, reclamações, sugestões e elogios) \r\n"
                       "Para pessoas com deficiência auditiva ou de fala: 0800 726 2492 \r\n"
                       "Ouvidoria: 0800 725 7474\r\n     ") +
        address + QStringLiteral("      "));
}

bool TRUVeCaixaEconomicaSICOB::LayoutCnab400() const {
    return boleto()->LayoutRemessa == TRUVeLayoutRemessa::c400;
}

int TRUVeCaixaEconomicaSICOB::CalcularTamMaximoNossoNumero(const QString& Carteira, const QString&,
                                                           const QString&) {
    return integerOrZero(boleto()->Cedente()->Convenio.left(3)) == 870 && Carteira == QLatin1String("SR")
               ? 15
               : 10;
}

int TRUVeCaixaEconomicaSICOB::CarteiraToCodigo(const QString& Carteira) {
    if (Carteira == QLatin1String("CR"))
        return 12;
    if (Carteira == QLatin1String("SR"))
        return 14;
    if (Carteira == QLatin1String("DE"))
        return 41;
    return 11;
}

QString TRUVeCaixaEconomicaSICOB::FormataNossoNumero(TRUVeTitulo* t) {
    const QString n = onlyDigits(t->NossoNumero());
    const QString carteira = t->Carteira();
    const TRUVeCedente* c = boleto()->Cedente();
    if (carteira == QLatin1String("SR")) {
        if (integerOrZero(c->Convenio.left(3)) == 870 && c->TipoCarteira == TRUVeTipoCarteira::tctEletronica)
            return QStringLiteral("8") + n.right(14).rightJustified(14, QLatin1Char(' '));
        return QStringLiteral("82") + n.right(8).rightJustified(8, QLatin1Char(' '));
    }
    if (carteira == QLatin1String("CS"))
        return fitLeft(n.right(10), 10);
    if (carteira == QLatin1String("CR") || carteira == QLatin1String("DE"))
        return QStringLiteral("9") + fitLeft(n.right(9), 9);
    // Any other text would put zeros in place of the number: the bank would not find the title.
    throw ERUVeBoleto(
        QStringLiteral("Carteira \"%1\" inválida para a Caixa SICOB: use SR, CS, CR ou DE.").arg(carteira));
}

QString TRUVeCaixaEconomicaSICOB::CalcularDigitoVerificador(TRUVeTitulo* RUVeTitulo) {
    // Weights 9 down to 2 from the rightmost digit; the remainder itself is the digit, 10 giving 0.
    const int resto = somaPonderada(onlyDigits(FormataNossoNumero(RUVeTitulo)), 9, 2) % 11;
    return QString::number(resto == 10 ? 0 : resto);
}

QString TRUVeCaixaEconomicaSICOB::CalcularDVCedente(bool UsaAgencia) {
    const TRUVeCedente* c = boleto()->Cedente();
    const QString texto =
        UsaAgencia ? c->Agencia().right(4) + c->CodigoCedente.right(11) : c->CodigoCedente.right(8);
    const int resto = somaPonderada(onlyDigits(texto), 2, 9) % 11;
    return QString::number(resto < 2 ? 0 : 11 - resto);
}

QString TRUVeCaixaEconomicaSICOB::CalcularDVAgenciaConta(bool Largura8) {
    const TRUVeCedente* c = boleto()->Cedente();
    const QString texto = c->Agencia() + fitLeft(c->CodigoCedente.right(8), Largura8 ? 8 : 12);
    const int resto = somaPonderada(onlyDigits(texto), 2, 9) % 11;
    return QString::number(resto < 2 ? 0 : 11 - resto);
}

QString TRUVeCaixaEconomicaSICOB::DefineCampoLivreCodigoBarras(TRUVeTitulo* RUVeTitulo) {
    const TRUVeCedente* c = boleto()->Cedente();
    const QString n = FormataNossoNumero(RUVeTitulo);
    const QString k = fitLeft(c->CodigoCedente.right(11), 11);
    if (n.size() <= 11)
        return n + c->Agencia().right(4) + k;
    return k.right(5) + c->Agencia().right(4) + QStringLiteral("87") + n.right(14);
}

QString TRUVeCaixaEconomicaSICOB::MontarCampoNossoNumero(TRUVeTitulo* RUVeTitulo) {
    return FormataNossoNumero(RUVeTitulo) + QLatin1Char('-') + CalcularDigitoVerificador(RUVeTitulo);
}

QString TRUVeCaixaEconomicaSICOB::MontarCampoCodigoCedente(TRUVeTitulo*) {
    const TRUVeCedente* c = boleto()->Cedente();
    const QString codigo = c->CodigoCedente;
    const QString operacao = codigo.size() > 8 ? codigo.left(codigo.size() - 8).right(3) : QString();
    return c->Agencia().right(4) + QLatin1Char('.') + operacao + QLatin1Char('.') + codigo.right(8) +
           QLatin1Char('-') + CalcularDVCedente(true);
}

qint64 TRUVeCaixaEconomicaSICOB::DiasProtesto(TRUVeTitulo* t) {
    if (!t->DataProtesto().isValid() || t->DataProtesto() <= t->Vencimento())
        return 0;
    const qint64 dias = t->Vencimento().daysTo(t->DataProtesto());
    if (dias > 99)
        throw ERUVeBoleto(
            QStringLiteral("Título %1: o protesto %2 dias após o vencimento não cabe no arquivo "
                           "(até 99 dias).")
                .arg(tituloRef(t))
                .arg(dias));
    return dias;
}

void TRUVeCaixaEconomicaSICOB::CompletarHeaders240(CnabRecordWriter& AArquivo, CnabRecordWriter& ALote) {
    const TRUVeCedente* c = boleto()->Cedente();
    // Both headers name the assignor by its code, branch and code-derived account and digits.
    for (CnabRecordWriter* w : {&AArquivo, &ALote})
        w->set("agenciaCedente", onlyDigits(c->Agencia().right(4)))
            .set("codigoCedente", c->CodigoCedente.leftJustified(11, QLatin1Char('0'), true))
            .set("dvCedente", CalcularDVCedente(true))
            .set("agencia", onlyDigits(c->Agencia()))
            .set("conta", c->CodigoCedente.right(8))
            .set("contaDigito", CalcularDVCedente(false))
            .set("digitoAgenciaConta", CalcularDVAgenciaConta(true));
    AArquivo.set("nomeBanco", "CAIXA ECONOMICA FEDERAL")
        .set("reservadoEmpresa", boleto()->Homologacao ? "REMESSA-TESTE" : "REMESSA-PRODUCAO");
}

void TRUVeCaixaEconomicaSICOB::CompletarSegmentos240(TRUVeTitulo* t, CnabRecordWriter& p, CnabRecordWriter& q,
                                                     CnabRecordWriter*) {
    const TRUVeCedente* c = boleto()->Cedente();
    const qint64 diasProtesto = DiasProtesto(t);
    const bool juros = t->ValorMoraJuros > 0;

    // Interest from the day after due unless dated; a discount is always a fixed one.
    p.set("agencia", onlyDigits(c->Agencia()))
        .set("conta", c->CodigoCedente.right(8))
        .set("contaDigito", CalcularDVCedente(false))
        .set("digitoAgenciaConta", CalcularDVAgenciaConta(false))
        .set("nossoNumero", fitLeft(FormataNossoNumero(t) + CalcularDigitoVerificador(t), 11))
        .set("emissao", CodigoEmissao240(kEmissaoCliente240))
        .set("codigoMora", juros ? "1" : "0")
        .setDate("dataMora", juros ? dataOuDiaSeguinte(t->DataMoraJuros, t) : QDate())
        .set("codigoDesconto", t->ValorDesconto > Currency(0) ? "1" : "0")
        .set("usoEmpresa", t->SeuNumero.trimmed().isEmpty() ? t->NumeroDocumento : t->SeuNumero)
        .set("codigoProtesto", diasProtesto > 0 ? "1" : "3")
        .setCount("diasProtesto", diasProtesto);

    // The guarantor's own kind of person; none without a document.
    const TRUVeSacado& s = t->Sacado();
    const TRUVeSacadoAvalista& a = s.SacadoAvalista;
    const bool avalista = !onlyDigits(a.CNPJCPF).isEmpty();
    q.set("tipoInscricao", codigoPessoa(pessoasUmDoisNove, s.Pessoa))
        .set("tipoInscricaoAvalista",
             avalista ? codigoPessoa(pessoasUmDoisNove, a.Pessoa) : QStringLiteral(" "));
}

void TRUVeCaixaEconomicaSICOB::CompletarTrailers240(CnabRecordWriter& ALote, CnabRecordWriter&) {
    // The bank's batch trailer carries no count nor sum of the titles.
    ALote.setCount("quantidadeSimples", 0).setAmount("valorSimples", Currency(0));
}

void TRUVeCaixaEconomicaSICOB::CompletarHeader400(CnabRecordWriter& w) {
    TListadeBoletos& lista = boleto()->ListadeBoletos();
    w.set("codigoCedente", onlyDigits(MontarCampoCodigoCedente(lista.Count() > 0 ? lista[0] : nullptr)));
}

void TRUVeCaixaEconomicaSICOB::CompletarDetalhe400(TRUVeTitulo* t, CnabRecordWriter& r) {
    const TRUVeCedente* c = boleto()->Cedente();
    const int w = CarteiraToCodigo(t->Carteira());
    // Checked first: a wallet the service does not know is refused, whatever it would write.
    const QString numeroFormatado = FormataNossoNumero(t);
    QString numero, digito;
    if (w == 11 || (w == 12 && c->ResponEmissao != TRUVeResponEmissao::tbCliEmite)) {
        numero = QString(20, QLatin1Char('0'));
        digito = QStringLiteral(" ");
    } else {
        numero = numeroFormatado;
        digito = CalcularDigitoVerificador(t);
    }
    const qint64 diasProtesto = DiasProtesto(t);
    // Without a protest the record instructs "07"; the title keeps its own instruction.
    const QString instrucao1 = diasProtesto == 0 ? QStringLiteral("07") : t->Instrucao1;
    const bool juros = t->ValorMoraJuros > 0 && t->DataMoraJuros.isValid();
    const TRUVeSacado& s = t->Sacado();
    const QString endereco = s.Logradouro.trimmed() + QStringLiteral(", ") + s.Numero.trimmed() +
                             QLatin1Char(' ') + s.Complemento.trimmed();
    // The fine in cents: the rate of the face value.
    const long double multa = (long double)t->ValorDocumento().toDouble() * t->PercentualMulta / 100.0L;

    r.set("tipoRegistro", c->Convenio.trimmed().size() > 6 ? "7" : "1")
        .set("codigoCedente", onlyDigits(MontarCampoCodigoCedente(t)))
        .set("nossoNumero", numero.left(10))
        .set("digito", digito)
        .set("mensagem", t->Mensagem.isEmpty() ? QString() : t->Mensagem.first())
        .setCount("carteira", w)
        .set("instrucao1", instrucao1)
        .set("instrucao2", t->Instrucao2)
        .set("dataDesconto", dataDesconto400(*t))
        .set("tipoInscricaoSacado", s.Pessoa == TRUVePessoa::pFisica ? "01" : "02")
        .set("endereco", endereco)
        .set("cep", onlyDigits(s.CEP))
        .set("cidade", s.Cidade.trimmed())
        .setDate("dataMora", juros ? t->DataMoraJuros : QDate())
        .setAmount("multa", multa)
        .set("nomeSacado2", s.NomeSacado)
        .setCount("diasProtesto", diasProtesto);
}
