// Sicredi: value rules, code tables and the CNAB 400 records.
#include "bankslip/banks/ruve_banco_sicredi.h"

#include "bankslip/banks/ruve_banco_sicredi_400_registros.h"
#include "bankslip/bankslip_exceptions.h"
#include "bankslip/bankslip_text.h"
#include "bankslip/cnab_layouts.h"
#include "bankslip/cnab_record.h"
#include "bankslip/ruve_banco.h"
#include "bankslip/ruve_boleto.h"
#include "bankslip/ruve_cedente.h"
#include "bankslip/ruve_titulo.h"

namespace talvex::bankslip {
namespace {

// Years before 2000 become zeros along with invalid dates, since a two-digit year could not tell
// 1950 from 2050. 5 March 2024 gives 050324.
QString sicrediData6(const QDate& d) {
    return d.isValid() && d >= QDate(2000, 1, 1) ? d.toString(QStringLiteral("ddMMyy"))
                                                 : QStringLiteral("000000");
}

// Days from the due date to the protest or negativação date, two digits: a longer span would reach the bank
// as another number.
QString sicrediDias2(qint64 dias, const char* what) {
    if (dias > 99)
        throw ERUVeBoleto(QStringLiteral("%1 de %2 dias após o vencimento não cabe nos 2 dígitos do Sicredi")
                              .arg(QLatin1String(what))
                              .arg(dias));
    return fitLeft(QString::number(dias), 2);
}

// The result has exactly ten characters: a shorter number gets blanks on the right and a longer
// one loses its tail. The detail and the records after it both call this, so they carry the same
// text.
QString sicrediSeuNumero(const TRUVeTitulo* t) {
    return (t->SeuNumero.isEmpty() ? t->NumeroDocumento : t->SeuNumero)
        .leftJustified(10, QLatin1Char(' '), true);
}

bool sicrediFilled(const QString& s) {
    return !s.trimmed().isEmpty();
}

// Whether the account's modality is registered collection (1, also when it is not a number).
bool sicrediRegistrada(const TRUVeCedente* cedente) {
    bool ok = false;
    const qint64 modalidade = textToInteger(cedente->Modalidade, ok);
    // A numeric modality other than 1, such as 3, is the one case that gives false; the 400 detail
    // then takes its C form and leaves several fields blank.
    return !ok || modalidade == 1;
}

} // namespace
} // namespace talvex::bankslip

using namespace talvex::bankslip;

// A code set on the title wins, as a letter or as a digit; without a usable one the kind of
// interest decides. CalcularJurosDia goes by the kind of interest alone.
QString TRUVeBancoSicredi::DefineCodigoMora(TRUVeTitulo* ATitulo) {
    QString m = ATitulo->CodigoMora();
    // Digit 2 gives 64 + 2 = 66, the letter B, and 1 gives A. The emptiness test is needed here
    // and below because every string contains the empty one, which would otherwise pass as a code.
    if (!m.isEmpty() && QStringLiteral("12").contains(m))
        m = QChar(64 + int(integerOrZero(m)));
    if (!m.isEmpty() && QStringLiteral("AB").contains(m))
        return m;
    return ATitulo->CodigoMoraJuros == TRUVeCodigoJuros::cjTaxaMensal ||
                   ATitulo->CodigoMoraJuros == TRUVeCodigoJuros::cjTaxaDiaria
               ? QStringLiteral("B")
               : QStringLiteral("A");
}

// The monthly kinds are divided by 30, whatever the month: 3.00 a month is 0.10 a day. For the
// rate kinds the result is a percentage, for the value kinds an amount of money, and for other
// kinds 0.
double TRUVeBancoSicredi::CalcularJurosDia(TRUVeTitulo* ATitulo) {
    switch (ATitulo->CodigoMoraJuros) {
    case TRUVeCodigoJuros::cjValorDia:
    case TRUVeCodigoJuros::cjTaxaDiaria:
        return ATitulo->ValorMoraJuros;
    case TRUVeCodigoJuros::cjTaxaMensal:
    case TRUVeCodigoJuros::cjValorMensal:
        return ATitulo->ValorMoraJuros / 30;
    default:
        return 0;
    }
}

// MultaValorFixo changes what PercentualMulta holds: a percentage when false, an amount when true.
// The result is a percentage either way, so a fine of 10 on a title of 500 gives 2.
double TRUVeBancoSicredi::CalcularPercentualMulta(TRUVeTitulo* ATitulo) {
    if (!ATitulo->MultaValorFixo)
        return ATitulo->PercentualMulta;
    const double v = double(ATitulo->ValorDocumento().toLongDouble());
    // A title without value would divide by zero; its fine goes out as 0 percent.
    return v == 0 ? 0 : ATitulo->PercentualMulta / v * 100;
}

// The date counts only with a positive amount, a valid date and a type that runs to an informed
// date. Otherwise the result is one zero per character of AFormat, so ddMMyyyy gives eight zeros
// and the field keeps its width.
QString TRUVeBancoSicredi::DefineDataDesconto(TRUVeTitulo* ATitulo, const QString& AFormat) {
    if (ATitulo->ValorDesconto > Currency(0) && ATitulo->DataDesconto.isValid() &&
        (ATitulo->TipoDesconto == TRUVeTipoDesconto::tdValorFixoAteDataInformada ||
         ATitulo->TipoDesconto == TRUVeTipoDesconto::tdPercentualAteDataInformada))
        return ATitulo->DataDesconto.toString(AFormat);
    return QString(AFormat.size(), QLatin1Char('0'));
}

// Only the 400 layout has codes of its own, B for the three percentage types and A for the rest, a
// title without discount included; other layouts use those of the base class.
QString TRUVeBancoSicredi::TipoDescontoToString(TRUVeTipoDesconto AValue) {
    if (boleto()->LayoutRemessa != TRUVeLayoutRemessa::c400)
        return TRUVeBancoClass::TipoDescontoToString(AValue);
    return AValue == TRUVeTipoDesconto::tdPercentualAteDataInformada ||
                   AValue == TRUVeTipoDesconto::tdPercentualSobreValorNominalDiaCorrido ||
                   AValue == TRUVeTipoDesconto::tdPercentualSobreValorNominalDiaUtil
               ? QStringLiteral("B")
               : QStringLiteral("A");
}

QString TRUVeBancoSicredi::sicrediCodigoMovimento(TRUVeTipoOcorrencia tipo, bool cnab400) {
    using T = TRUVeTipoOcorrencia;
    // Each row holds one code per layout. They can differ, as 11 and 19 for
    // toRemessaCancelarInstrucaoProtesto, and several types share 01 in one of them.
    // CompletarSegmentos240 compares against 75 and 76 and CompletarDetalhe400 against 31, so a
    // change to those codes must be made there too.
    static const OcorrenciaRemessaLayouts movimentos[] = {
        {T::toRemessaBaixar, "02", "02"},
        {T::toRemessaConcederAbatimento, "04", "04"},
        {T::toRemessaCancelarAbatimento, "05", "05"},
        {T::toRemessaConcederDesconto, "07", "01"},
        {T::toRemessaCancelarDesconto, "08", "01"},
        {T::toRemessaAlterarVencimento, "06", "06"},
        {T::toRemessaProtestar, "09", "09"},
        {T::toRemessaCancelarInstrucaoProtestoBaixa, "10", "18"},
        {T::toRemessaCancelarInstrucaoProtesto, "11", "19"},
        {T::toRemessaDispensarJuros, "13", "01"},
        {T::toRemessaOutrasOcorrencias, "31", "31"},
        {T::toRemessaNegativacaoSerasa, "45", "45"},
        {T::toRemessaExcluirNegativacaoSerasa, "75", "75"},
        {T::toRemessaAlterarJurosMora, "12", "01"},
        {T::toRemessaAlterarDesconto, "16", "01"},
        {T::toRemessaNaoConcederDesconto, "17", "01"},
        {T::toRemessaExcluirNegativacaoSerasaBaixar, "76", "76"},
    };
    return codigoRemessa(movimentos, tipo, cnab400 ? TRUVeLayoutRemessa::c400 : TRUVeLayoutRemessa::c240);
}

QString
TRUVeBancoSicredi::CompOcorrenciaOutrosDadosToCodigo(TRUVeComplementoOcorrenciaOutrosDados CompOcorrencia) {
    // The enumerator's number is the index, 0 for A up to 6 for G, so the order of the enum fixes
    // the letter sent. A value outside that range gives a blank, which keeps the one-character
    // width.
    static const char codigos[] = "ABCDEFG";
    const int i = int(CompOcorrencia);
    return i >= 0 && i < 7 ? QString(QLatin1Char(codigos[i])) : QStringLiteral(" ");
}

QString TRUVeBancoSicredi::CompOcorrenciaOutrosDadosToDescricao(
    TRUVeComplementoOcorrenciaOutrosDados CompOcorrencia) {
    using C = TRUVeComplementoOcorrenciaOutrosDados;
    switch (CompOcorrencia) {
    case C::TCompDesconto:
        return QStringLiteral("Desconto");
    case C::TCompJurosDia:
        return QStringLiteral("Juros por dia");
    case C::TCompDescontoDiasAntecipacao:
        return QStringLiteral("Desconto por dia de antecipação ");
    case C::TCompDataLimiteDesconto:
        return QStringLiteral("Data limite para concessão de desconto");
    case C::TCompCancelaProtestoAutomatico:
        return QStringLiteral("Cancelamento de protesto automático ");
    case C::TCompCarteiraCobranca:
        return QStringLiteral("Carteira de cobrança");
    case C::TCompCancelaNegativacaoAutomatica:
        return QStringLiteral("Cancelamento de negativação automática");
    }
    return QString();
}

QString TRUVeBancoSicredi::sicrediEspecie(const QString& especie, bool cnab400) {
    // One table serves both layouts, with a letter for 400 and a number for 240. DMI, NPR and BP
    // share the letter A, so the letter alone cannot be turned back into its kind;
    // LerDetalheRetorno400 reads A as DMI.
    static const struct {
        const char* especie;
        const char* letra;
        const char* codigo;
    } tabela[] = {
        {"DMI", "A", "03"}, {"DR", "B", "06"}, {"NP", "C", "12"},  {"NR", "D", "99"},
        {"NS", "E", "16"},  {"RC", "G", "17"}, {"LC", "H", "07"},  {"ND", "I", "19"},
        {"DSI", "J", "05"}, {"OS", "K", "99"}, {"NPR", "A", "13"}, {"BP", "A", "32"},
    };
    // The comparison is exact and minds case: a kind written otherwise falls through to A or 99
    // without an error.
    for (const auto& e : tabela)
        if (especie == QLatin1String(e.especie))
            return QString::fromLatin1(cnab400 ? e.letra : e.codigo);
    return cnab400 ? QStringLiteral("A") : QStringLiteral("99");
}

const TRUVeBancoClass::Tabelas400& TRUVeBancoSicredi::tabelasRemessa400() {
    static const Tabelas400 t{&sicrediHeader400(), &sicrediRegistro1(), &sicrediTrailer400(), false,
                              &sicrediUpper};
    return t;
}

void TRUVeBancoSicredi::CompletarHeader400(CnabRecordWriter& w) {
    w.set("cnpj", boleto()->Cedente()->CNPJCPF())
        .set("data", boleto()->Now().date().toString(QStringLiteral("yyyyMMdd")));
}

void TRUVeBancoSicredi::CompletarTrailer400(CnabRecordWriter& w) {
    w.set("codigoCedente", boleto()->Cedente()->CodigoCedente);
}

void TRUVeBancoSicredi::CompletarDetalhe400(TRUVeTitulo* t, CnabRecordWriter& w) {
    TRUVeCedente* cedente = boleto()->Cedente();
    const TRUVeSacado& sacado = t->Sacado();
    const TRUVeSacadoAvalista& avalista = sacado.SacadoAvalista;

    const bool registrada = sicrediRegistrada(cedente);
    const QString tipoCobranca = registrada ? QStringLiteral("A") : QStringLiteral("C");
    // B needs both conditions, the client as issuer and tceCedente; another mix gives A.
    const QString emissao = cedente->ResponEmissao != TRUVeResponEmissao::tbCliEmite ||
                                    t->CarteiraEnvio != TRUVeCarteiraEnvio::tceCedente
                                ? QStringLiteral("A")
                                : QStringLiteral("B");
    const auto instrucaoDias = [&](const QDate& data, const char* what) {
        // A date at least three days after the due date gives 06 and the day count: due on the
        // 10th and dated the 15th is 0605. An invalid or nearer date gives 0000.
        if (data.isValid() && data >= t->Vencimento().addDays(3))
            return QStringLiteral("06") + sicrediDias2(t->Vencimento().daysTo(data), what);
        return QStringLiteral("0000");
    };
    // Both are worked out before registrada is applied to them, so a span over 99 days throws for
    // an unregistered title as well.
    const QString protesto = instrucaoDias(t->DataProtesto(), "Protesto");
    const QString negativacao = instrucaoDias(t->DataNegativacao(), "Negativação");
    // Its length decides tipoSacado below: up to 11 digits is type 1, an empty document included,
    // and more is type 2.
    const QString docSacado = onlyDigits(sacado.CNPJCPF);
    const QString nosso = onlyDigits(MontarCampoNossoNumero(t));
    const QString seuNumero = sicrediSeuNumero(t);
    const QString movimento = sicrediCodigoMovimento(t->OcorrenciaOriginal.Tipo, true);
    const bool carne = t->TipoImpressao == talvex::bankslip::TRUVeTipoImpressao::tipCarne;
    const QString parcela =
        carne && t->Parcela() >= 1 ? fitLeft(QString::number(t->Parcela()), 2) : QStringLiteral("  ");
    const QString total = carne && t->TotalParcelas() > 0 ? fitLeft(QString::number(t->TotalParcelas()), 2)
                                                          : QStringLiteral("  ");
    const QString envioBanco =
        t->CarteiraEnvio == TRUVeCarteiraEnvio::tceBanco ? QStringLiteral("S") : QStringLiteral("N");

    // The registered and unregistered forms arrange these two texts differently but must give them
    // the same widths, 22 characters for bloco57 and 120 for endereco.
    QString bloco57, endereco;
    if (registrada) {
        // 6 blanks, 8 for the date, 4 single characters and 2 + 2 for the instalments make 22. The
        // complement letter goes out with movement 31 alone; a blank holds its place for the
        // others.
        bloco57 = QString(6, QLatin1Char(' ')) + boleto()->Now().date().toString(QStringLiteral("yyyyMMdd")) +
                  (movimento == QLatin1String("31")
                       ? CompOcorrenciaOutrosDadosToCodigo(t->OcorrenciaOriginal.ComplementoOutrosDados)
                       : QStringLiteral(" ")) +
                  envioBanco + QLatin1Char(' ') + emissao + parcela + total;
        // 40 + 12 + 8 + 5 + 14 + 41 = 120. The joined address is cut at 40 characters, so a long
        // street pushes district, city and state out. A missing guarantor document becomes 14
        // blanks, not zeros.
        endereco =
            (sicrediAscii(sacado.Logradouro + QLatin1Char(',') + sacado.Numero + QLatin1Char(',') +
                          sacado.Bairro + QLatin1Char(',') + sacado.Cidade + QLatin1Char(',') + sacado.UF)
                 .leftJustified(40, QLatin1Char(' '), true) +
             QStringLiteral("00000000000 ") +
             onlyDigits(sacado.CEP).leftJustified(8, QLatin1Char(' '), true) + QStringLiteral("00000") +
             (avalista.CNPJCPF.isEmpty() ? QString(14, QLatin1Char(' '))
                                         : fitLeft(onlyDigits(avalista.CNPJCPF), 14)) +
             sicrediAscii(avalista.NomeAvalista).leftJustified(41, QLatin1Char(' '), true));
    } else {
        // 2 + 13 + 1 + 2 + 2 + 2 = 22, as in the registered form.
        bloco57 = QStringLiteral(" B") + QString(13, QLatin1Char(' ')) + envioBanco + QStringLiteral("  ") +
                  parcela + total;
        // 40 + 12 + 8 + 25 + 2 + 5 + 28 = 120. City and state have columns of their own here, so
        // the joined address stops at the district.
        endereco = sicrediAscii(sacado.Logradouro + QLatin1Char(',') + sacado.Numero + QLatin1Char(',') +
                                sacado.Bairro)
                       .leftJustified(40, QLatin1Char(' '), true) +
                   QStringLiteral("00000000000 ") +
                   onlyDigits(sacado.CEP).leftJustified(8, QLatin1Char(' '), true) +
                   sicrediAscii(sacado.Cidade).leftJustified(25, QLatin1Char(' '), true) +
                   sacado.UF.leftJustified(2, QLatin1Char(' '), true) + QStringLiteral("00000") +
                   QString(28, QLatin1Char(' '));
    }

    // Several fields of registered collection become blanks in the other form. The abatimento has
    // 22 characters in both: nine zeros and the cents in 13 digits, so 12.34 ends in 1234, or else
    // 22 zeros.
    w.set("tipoCobranca", tipoCobranca)
        .set("tipoCarteira", registrada ? "A" : " ")
        .set("tipoImpressao", carne ? "B" : "A")
        .set("pix", cedente->PIX().Chave.isEmpty() ? " " : "H")
        .set("tipoDesconto", TipoDescontoToString(t->TipoDesconto))
        .set("tipoJuros", DefineCodigoMora(t).trimmed())
        .set("nossoNumero", nosso)
        .set("bloco57", bloco57)
        .setAmount("descontoDia", t->ValorDescontoAntDia)
        .setAmount("multa", (long double)CalcularPercentualMulta(t))
        .set("ocorrencia", movimento)
        .set("seuNumero", seuNumero)
        .set("especie", sicrediEspecie(t->EspecieDoc, true))
        .set("aceite", registrada ? (t->Aceite == TRUVeAceiteTitulo::atSim ? "S" : "N") : " ")
        .set("protesto", registrada ? protesto : QStringLiteral("    "))
        .setAmount("jurosDia", (long double)CalcularJurosDia(t))
        .set("dataDesconto", sicrediData6(t->DataDesconto))
        .set("negativacao", registrada ? negativacao : QStringLiteral("    "))
        .set("abatimento", registrada ? QStringLiteral("000000000") +
                                            fitLeft(QString::number(currencyToCents(t->ValorAbatimento)), 13)
                                      : QString(22, QLatin1Char('0')))
        .set("tipoSacado", docSacado.size() <= 11 ? "1" : "2")
        .set("zeroSacado", registrada ? "0" : " ")
        .set("inscricao", docSacado)
        .set("nomeSacado", sicrediAscii(sacado.NomeSacado))
        .set("endereco", endereco);
}

// Appends the optional records of one title in fixed order: messages, information lines,
// guarantor, second discount, PIX. A title with none of these leaves ARegistros as it came.
void TRUVeBancoSicredi::RegistrosSeguintes400(TRUVeTitulo* t, int ASequencial,
                                              std::vector<CnabRecordWriter>& ARegistros) {
    TRUVeCedente* cedente = boleto()->Cedente();
    const TRUVeSacadoAvalista& avalista = t->Sacado().SacadoAvalista;
    const bool registrada = sicrediRegistrada(cedente);
    const QString nosso = onlyDigits(MontarCampoNossoNumero(t));
    const QString seuNumero = sicrediSeuNumero(t);
    // Counts the records already in the vector, so it has to be called before the push_back of its
    // own record. With ASequencial 3 and an empty vector the records get 3, 4, 5.
    const auto sequencial = [&] { return ASequencial + qint64(ARegistros.size()); };

    // A write-off request carries no messages. value() gives an empty text for a missing line, and
    // lines past the fourth are dropped.
    if (!t->Mensagem.isEmpty() && t->OcorrenciaOriginal.Tipo != TRUVeTipoOcorrencia::toRemessaBaixar) {
        CnabRecordWriter m(sicrediRegistro2());
        m.set("nossoNumero", nosso)
            .set("mensagem1", t->Mensagem.value(0))
            .set("mensagem2", t->Mensagem.value(1))
            .set("mensagem3", t->Mensagem.value(2))
            .set("mensagem4", t->Mensagem.value(3))
            .set("seuNumero", seuNumero)
            .setCount("sequencial", sequencial());
        ARegistros.push_back(m);
    }

    // Four lines to a record and two records at most: five lines give a second record with one
    // filled line and three blank ones, and lines past the eighth are left out.
    for (int bloco = 0; bloco < 2 && bloco * 4 < t->Informativo.size(); ++bloco) {
        // Two digits of line number and 80 characters of text. The number runs on across records,
        // so the second starts at 05, and a missing line keeps its number.
        const auto linha = [&](int i) {
            return fitLeft(QString::number(bloco * 4 + i + 1), 2) +
                   t->Informativo.value(bloco * 4 + i).leftJustified(80, QLatin1Char(' '), true);
        };
        CnabRecordWriter r(sicrediRegistro5E());
        r.set("codigoCedente", cedente->CodigoCedente)
            .set("identificacao", registrada ? seuNumero : fitLeft(nosso, 10))
            .set("tipoCobranca", bloco == 0 && !registrada ? "C" : "A")
            .set("linha1", linha(0))
            .set("linha2", linha(1))
            .set("linha3", linha(2))
            .set("linha4", linha(3))
            .setCount("sequencial", sequencial());
        ARegistros.push_back(r);
    }

    // All six texts are needed for the record; number, district and complement may be empty and
    // leave just their commas in the address.
    if (sicrediFilled(avalista.NomeAvalista) && sicrediFilled(avalista.CNPJCPF) &&
        sicrediFilled(avalista.Logradouro) && sicrediFilled(avalista.CEP) && sicrediFilled(avalista.UF) &&
        sicrediFilled(avalista.Cidade)) {
        CnabRecordWriter r(sicrediRegistro6());
        r.set("nossoNumero", nosso)
            .set("seuNumero", seuNumero)
            .set("inscricao", avalista.CNPJCPF)
            .set("nome", sicrediAscii(avalista.NomeAvalista))
            .set("endereco",
                 sicrediAscii(avalista.Logradouro + QLatin1Char(',') + avalista.Numero + QLatin1Char(',') +
                              avalista.Bairro + QLatin1Char(',') + avalista.Complemento))
            .set("cidade", sicrediAscii(avalista.Cidade))
            .set("cep", avalista.CEP)
            .set("uf", avalista.UF)
            .setCount("sequencial", sequencial());
        ARegistros.push_back(r);
    }

    if (t->ValorDesconto2 > Currency(0) && t->DataDesconto2.isValid()) {
        CnabRecordWriter r(sicrediRegistro7());
        r.set("nossoNumero", nosso)
            .set("seuNumero", seuNumero)
            .set("inscricaoSacado", onlyDigits(t->Sacado().CNPJCPF))
            .set("inscricaoAvalista", avalista.CNPJCPF)
            .set("dataDesconto2", sicrediData6(t->DataDesconto2))
            .setAmount("valorDesconto2", t->ValorDesconto2)
            .setCount("sequencial", sequencial());
        ARegistros.push_back(r);
    }

    // The same condition puts H in the pix field of the detail, so the flag and this record go
    // together.
    if (!cedente->PIX().Chave.isEmpty()) {
        CnabRecordWriter r(sicrediRegistro8());
        r.set("nossoNumero", nosso)
            .set("seuNumero", seuNumero)
            .set("txId", t->QrCode()->txId)
            .setCount("sequencial", sequencial());
        ARegistros.push_back(r);
    }
}
