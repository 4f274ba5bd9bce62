// The bodies of Bradesco's requests: registration (plain and hybrid), change, write-off, detail and list.
#include "bankslip/webservices/boleto_w_bradesco.h"

#include "bankslip/bankslip_text.h"
#include "bankslip/ruve_banco.h"
#include "bankslip/ruve_boleto.h"
#include "bankslip/ruve_boleto_conversao.h"
#include "bankslip/ruve_cedente.h"
#include "bankslip/ruve_titulo.h"
#include "bankslip/webservices/boleto_ws_servicos.h"
#include "bankslip/webservices/webservices_exceptions.h"
#include "components/ruve_json.h"

using talvex::bankslip::onlyDigits;
using talvex::bankslip::removeAccents;
using namespace talvex::bankslip::ws;

namespace {

using TOc = TRUVeTipoOcorrencia;

// The beneficiary's tax id as the bank splits it: root, branch and control.
struct InscricaoBradesco {
    // The parts stay text because a branch such as "0001" or a control such as "05" would lose its
    // zeros as a number.
    QString raiz, filial, controle;
};
// Punctuation goes first, since the cuts are by position. A company's "12.345.678/0001-95" gives
// "12345678", "0001" and "95". Anyone else is read as nine digits plus two, so "123.456.789-09"
// gives "123456789", the fixed branch "0" and "09". An id that is too short yields shorter or
// empty parts, not an error.
InscricaoBradesco inscricaoBradesco(TRUVeCedente* c) {
    const QString d = onlyDigits(c->CNPJCPF());
    if (c->TipoInscricao == TRUVePessoaCedente::pJuridica)
        return {d.mid(0, 8), d.mid(8, 4), d.mid(12, 2)};
    return {d.mid(0, 9), QStringLiteral("0"), d.mid(9, 2)};
}

// Payer and guarantor texts: accents removed, cut to the field.
QString textoBradesco(const QString& s, int n) {
    // The cut comes last, so the n characters are counted on the text that is really sent, after
    // the accents and the outer blanks are gone. Empty input stays empty.
    return removeAccents(s).trimmed().left(n);
}

// The first filled field wins: document number, then the payer-side number, then our number.
// Blanks alone count as not filled. The first two go as typed apart from outer blanks; just the
// last is reduced to digits.
QString referenciaClienteBradesco(TRUVeTitulo* t) {
    if (!t->NumeroDocumento.trimmed().isEmpty())
        return t->NumeroDocumento.trimmed();
    if (!t->SeuNumero.trimmed().isEmpty())
        return t->SeuNumero.trimmed();
    return onlyDigits(t->NossoNumero());
}

// The distance is absolute, so the order of the arguments does not matter. An invalid date gives
// 0, the same result as two equal dates, so a caller that must tell them apart has to test the
// date beforehand.
int diasEntreBradesco(const QDate& a, const QDate& b) {
    return a.isValid() && b.isValid() ? int(qAbs(a.daysTo(b))) : 0;
}

// Monday to Friday after the due date, up to the date.
int diasUteisAposBradesco(const QDate& vencimento, const QDate& data) {
    // The count starts on the day after the due date. Due on a Friday and dated the next Tuesday,
    // Saturday and Sunday are skipped and Monday and Tuesday give 2. Holidays are not considered.
    int n = 0;
    // An invalid due date stops the loop before its first turn, and so does a date on or before
    // the due date; the result is then 0.
    for (QDate d = vencimento.addDays(1); vencimento.isValid() && d <= data; d = d.addDays(1))
        if (d.dayOfWeek() <= 5)
            ++n;
    return n;
}

// Rounding matters here: 0.29 * 100 is slightly below 29 in binary floating point, and plain
// truncation would give 28. The same scaling serves percentages, where 2.5 becomes 250.
qint64 centavosBradesco(double reais) {
    return qRound64(reais * 100);
}
// Overload for amounts already held as Currency, which avoids a detour through double. The type of
// the title's field decides which of the two is called.
qint64 centavosBradesco(const Currency& reais) {
    return talvex::bankslip::currencyToCents(reais);
}

// The JSON names of one rate, value and days block. The plain and the hybrid bodies share the
// calculation and differ just in these names. The callers fill it by position, so the order taxa,
// valor, dias must be kept: a swap would still compile and send values under the wrong keys.
struct ChavesBlocoBradesco {
    const char *taxa, *valor, *dias;
};

// Writes the interest block and may change the title: when CodigoMora is empty, a code is derived
// from CodigoMoraJuros and stored there. A code already present has precedence over
// CodigoMoraJuros. Kinds other than daily value and monthly rate become "3", which sends zeros.
void jurosBradesco(TRUVeJSONObject& o, TRUVeTitulo* t, const ChavesBlocoBradesco& k) {
    if (t->CodigoMora().isEmpty())
        t->SetCodigoMora(t->CodigoMoraJuros == TRUVeCodigoJuros::cjValorDia     ? QStringLiteral("1")
                         : t->CodigoMoraJuros == TRUVeCodigoJuros::cjTaxaMensal ? QStringLiteral("2")
                                                                                : QStringLiteral("3"));
    // Without a positive interest value the days are 0, whatever the dates say.
    const int dias = t->ValorMoraJuros > 0 ? diasEntreBradesco(t->DataMoraJuros, t->Vencimento()) : 0;
    const int codigo = int(talvex::bankslip::integerOrZero(t->CodigoMora()));
    const QString taxa = QString::fromLatin1(k.taxa), valor = QString::fromLatin1(k.valor),
                  chaveDias = QString::fromLatin1(k.dias);
    switch (codigo) {
    // No interest to charge: the three keys are still sent, as zeros, even if the title holds a
    // value.
    case 0:
    case 3:
        o.AddPair(taxa, 0).AddPair(valor, 0).AddPair(chaveDias, 0);
        break;
    // Each code writes its own key first, as the bank's samples have them.
    case 1:
        // ValorMoraJuros is an amount here: 1.50 per day goes as 150, and the rate is 0.
        o.AddPair(valor, centavosBradesco(t->ValorMoraJuros)).AddPair(chaveDias, dias).AddPair(taxa, 0);
        break;
    case 2:
        // ValorMoraJuros is a rate here, sent in hundredths: 2.5 goes as 250, and the value is 0.
        o.AddPair(taxa, centavosBradesco(t->ValorMoraJuros)).AddPair(chaveDias, dias).AddPair(valor, 0);
        break;
    // A code outside 0 to 3 adds none of the three keys to the body.
    default:
        break;
    }
}

// PercentualMulta has two meanings, chosen by MultaValorFixo: an amount in reais, sent in cents
// (10.00 as 1000), or a percentage. The key of the other meaning always goes as 0, so the bank
// never gets both filled.
void multaBradesco(TRUVeJSONObject& o, TRUVeTitulo* t, const ChavesBlocoBradesco& k) {
    const QString taxa = QString::fromLatin1(k.taxa), valor = QString::fromLatin1(k.valor),
                  chaveDias = QString::fromLatin1(k.dias);
    if (t->PercentualMulta <= 0) {
        o.AddPair(taxa, 0).AddPair(valor, 0).AddPair(chaveDias, 0);
        return;
    }
    // A fine without a date of its own starts with the interest. When neither date is valid the
    // distance below is 0.
    const QDate referencia = t->DataMulta.isValid() ? t->DataMulta : t->DataMoraJuros;
    const int dias = diasEntreBradesco(referencia, t->Vencimento());
    if (t->MultaValorFixo)
        o.AddPair(taxa, 0).AddPair(valor, centavosBradesco(t->PercentualMulta)).AddPair(chaveDias, dias);
    else
        o.AddPair(taxa, t->PercentualMulta).AddPair(valor, 0).AddPair(chaveDias, dias);
}

// Three slots, each with its own type, value and limit date (the due date when it has none).
void descontosBradesco(TRUVeJSONObject& o, TRUVeTitulo* t, bool comPix) {
    // Gathers the title's separately named discount fields so that one loop can treat them alike.
    struct Faixa {
        TRUVeTipoDesconto tipo;
        Currency valor;
        QDate data;
    };
    const Faixa faixas[3] = {{t->TipoDesconto, t->ValorDesconto, t->DataDesconto},
                             {t->TipoDesconto2, t->ValorDesconto2, t->DataDesconto2},
                             {t->TipoDesconto3, t->ValorDesconto3, t->DataDesconto3}};
    // k is the number in the key and k - 1 the index in the table. For k = 2 the plain body uses
    // "percentualDesconto2" and the hybrid one "pdescBonifPgto02".
    for (int k = 1; k <= 3; ++k) {
        const auto& s = faixas[k - 1];
        const QString taxa = comPix ? QStringLiteral("pdescBonifPgto0%1").arg(k)
                                    : QStringLiteral("percentualDesconto%1").arg(k);
        const QString valor =
            comPix ? QStringLiteral("vdescBonifPgto0%1").arg(k) : QStringLiteral("vlDesconto%1").arg(k);
        const QString data =
            comPix ? QStringLiteral("dlimDescBonif%1").arg(k) : QStringLiteral("dataLimiteDesconto%1").arg(k);
        // Both conditions are needed: a type without an amount, or an amount without a type,
        // counts as no discount.
        if (s.tipo != TRUVeTipoDesconto::tdNaoConcederDesconto && s.valor > Currency()) {
            // Just the fixed value up to a date is sent as an amount; the remaining discount types
            // are sent as a rate.
            if (s.tipo == TRUVeTipoDesconto::tdValorFixoAteDataInformada)
                o.AddPair(taxa, 0).AddPair(valor, s.valor);
            else
                o.AddPair(taxa, s.valor).AddPair(valor, 0);
            o.AddPair(data, DataComPontos(s.data.isValid() ? s.data : t->Vencimento()));
        } else {
            // An unused slot keeps its keys, with zeros and an empty date, so the body has the
            // same keys for any number of discounts.
            o.AddPair(taxa, 0).AddPair(valor, 0).AddPair(data, QString());
        }
    }
}

// Plain registration in the certificate way: automatic protest or negative listing by the title's code.
void protestoSimplesBradesco(TRUVeJSONObject& o, TRUVeTitulo* t) {
    using CN = TRUVeCodigoNegativacao;
    QString tipo;
    int prazo = 0;
    // Titles with none of the codes below leave through the default branch, and the two keys are
    // then absent instead of zero.
    switch (t->CodigoNegativacao) {
    case CN::cnProtestarCorrido:
    case CN::cnProtestarUteis:
        // The check has to come before the count, because both day functions return 0 for an
        // invalid date and the term would silently go as "0".
        if (!t->DataProtesto().isValid())
            throw ERUVeBoletoWSException(QStringLiteral("Data de protesto não foi informada"));
        tipo = t->CodigoNegativacao == CN::cnProtestarCorrido ? QStringLiteral("01") : QStringLiteral("02");
        // The unit of the term follows the type. Due on Friday the 7th with protest on Wednesday
        // the 12th, calendar days give 5 and business days give 3 (Monday to Wednesday).
        prazo = t->CodigoNegativacao == CN::cnProtestarCorrido
                    ? diasEntreBradesco(t->DataProtesto(), t->Vencimento())
                    : diasUteisAposBradesco(t->Vencimento(), t->DataProtesto());
        break;
    case CN::cnNegativar:
        if (!t->DataNegativacao().isValid())
            throw ERUVeBoletoWSException(QStringLiteral("Data de negativação não foi informada"));
        tipo = QStringLiteral("03");
        prazo = diasEntreBradesco(t->DataNegativacao(), t->Vencimento());
        break;
    // This exception stops the whole registration body, so such a title is not sent with the term
    // in another unit.
    case CN::cnNegativarUteis:
        throw ERUVeBoletoWSException(QStringLiteral("Negativar não permite dias uteis"));
    default:
        return;
    }
    o.AddPair(QStringLiteral("tpProtestoAutomaticoNegativacao"), tipo);
    // The term goes as text, unlike the numeric day counts of the interest and fine blocks.
    o.AddPair(QStringLiteral("prazoProtestoAutomaticoNegativacao"), QString::number(prazo));
}

// Splits by position: "12345678" gives "12345" and "678". The 8 is an upper limit on the length,
// and mid stops at the end of the text, so a short or empty code gives an empty second part.
QString cepParteBradesco(const QString& cep, bool inicio) {
    return inicio ? cep.mid(0, 5) : cep.mid(5, 8);
}

// Two outcomes only: whatever is not a company, an undefined person type included, is sent as "1".
QString indicadorPessoaBradesco(TRUVePessoa p) {
    return p == TRUVePessoa::pJuridica ? QStringLiteral("2") : QStringLiteral("1");
}

} // namespace

// Outer blanks go first, since a leading blank would hide the zeros behind it. "09" becomes "9",
// "000" becomes "0" and an empty text stays empty.
QString TBoletoW_Bradesco::semZerosEsquerda(const QString& s) {
    QString r = s.trimmed();
    while (r.size() > 1 && r.startsWith(QLatin1Char('0')))
        r.remove(0, 1);
    return r;
}

// Body of the plain registration. It needs FTitulo and the beneficiary to be set, may store an
// interest code in the title through jurosBradesco, and in the certificate way may throw from the
// protest step with the object partly filled.
void TBoletoW_Bradesco::corpoRegistro(TRUVeJSONObject& o) {
    TRUVeTitulo* t = FTitulo;
    const InscricaoBradesco b = inscricaoBradesco(FBoleto->Cedente());
    const TRUVeSacado& s = t->Sacado();
    const TRUVeSacadoAvalista& a = s.SacadoAvalista;
    // Computed once because two keys, nuCliente and controleParticipante, must carry the same
    // reference.
    const QString referencia = referenciaClienteBradesco(t);
    // The portfolio goes as stored, zeros included, while the other bodies that send it strip
    // them. The negotiation number is 18 wide in both registrations and 11 wide in the queries and
    // the write-off. The nominal value is in cents, so 123.45 goes as 12345.
    o.AddPair(QStringLiteral("nuCPFCNPJ"), b.raiz)
        .AddPair(QStringLiteral("filialCPFCNPJ"), b.filial)
        .AddPair(QStringLiteral("ctrlCPFCNPJ"), b.controle)
        .AddPair(QStringLiteral("idProduto"), t->Carteira())
        .AddPair(QStringLiteral("nuNegociacao"), AgenciaContaFormatada(18))
        .AddPair(QStringLiteral("nuTitulo"), onlyDigits(t->NossoNumero()))
        .AddPair(QStringLiteral("nuCliente"), referencia)
        .AddPair(QStringLiteral("dtEmissaoTitulo"), DataComPontos(t->DataDocumento))
        .AddPair(QStringLiteral("dtVencimentoTitulo"), DataComPontos(t->Vencimento()))
        .AddPair(QStringLiteral("tpVencimento"), 0)
        .AddPair(QStringLiteral("vlNominalTitulo"), centavosBradesco(t->ValorDocumento()))
        .AddPair(QStringLiteral("cdEspecieTitulo"), EspecieDocumento())
        .AddPair(QStringLiteral("controleParticipante"), referencia);
    jurosBradesco(o, t, {"percentualJuros", "vlJurosc", "qtdeDiasJuros"});
    multaBradesco(o, t, {"percentualMulta", "vlMulta", "qtdeDiasMulta"});
    // In the JWT way the plain body carries no protest or negative listing keys, and their date
    // checks do not run either.
    if (modoCertificado())
        protestoSimplesBradesco(o, t);
    descontosBradesco(o, t, false);
    // Reduced to digits before the split, so that "01310-100" gives "01310" and "100" and the
    // hyphen does not end up in the second part.
    const QString cep = onlyDigits(s.CEP);
    // The house number is joined to the street before the cut at 40, so a long street can push it
    // out; nuLogradouroPagador carries it separately in any case.
    o.AddPair(QStringLiteral("vlAbatimento"), centavosBradesco(t->ValorAbatimento))
        .AddPair(QStringLiteral("vlIOF"), centavosBradesco(t->ValorIOF))
        .AddPair(QStringLiteral("nomePagador"), textoBradesco(s.NomeSacado, 70))
        .AddPair(QStringLiteral("logradouroPagador"),
                 textoBradesco(s.Logradouro + QLatin1Char(' ') + s.Numero, 40))
        .AddPair(QStringLiteral("nuLogradouroPagador"), textoBradesco(s.Numero, 10))
        .AddPair(QStringLiteral("cepPagador"), cepParteBradesco(cep, true))
        .AddPair(QStringLiteral("complementoCepPagador"), cep.mid(5))
        .AddPair(QStringLiteral("bairroPagador"), textoBradesco(s.Bairro, 40))
        .AddPair(QStringLiteral("municipioPagador"), textoBradesco(s.Cidade, 30))
        .AddPair(QStringLiteral("ufPagador"), textoBradesco(s.UF, 2))
        .AddPair(QStringLiteral("cdIndCpfcnpjPagador"), indicadorPessoaBradesco(s.Pessoa))
        .AddPair(QStringLiteral("nuCpfcnpjPagador"), onlyDigits(s.CNPJCPF))
        .AddPair(QStringLiteral("nomeSacadorAvalista"), textoBradesco(a.NomeAvalista, 40))
        .AddPair(QStringLiteral("logradouroSacadorAvalista"),
                 textoBradesco(a.Logradouro + QLatin1Char(' ') + a.Numero, 40))
        .AddPair(QStringLiteral("cepSacadorAvalista"), cepParteBradesco(a.CEP, true))
        .AddPair(QStringLiteral("complementoCepSacadorAvalista"), cepParteBradesco(a.CEP, false))
        .AddPair(QStringLiteral("bairroSacadorAvalista"), textoBradesco(a.Bairro, 40))
        .AddPair(QStringLiteral("municipioSacadorAvalista"), textoBradesco(a.Cidade, 40))
        .AddPair(QStringLiteral("ufSacadorAvalista"), textoBradesco(a.UF, 2))
        .AddPair(QStringLiteral("cdIndCpfcnpjSacadorAvalista"), indicadorPessoaBradesco(a.Pessoa))
        .AddPair(QStringLiteral("nuCpfcnpjSacadorAvalista"), onlyDigits(a.CNPJCPF).left(14))
        .AddPair(QStringLiteral("endEletronicoSacadorAvalista"), a.Email.trimmed().left(70));
}

// Body of the registration with PIX. Both ways share one layout, but the certificate way differs
// in the JSON type of some keys (text or number), in extra keys and in the protest and negative
// listing terms, which it alone fills. Those terms are checked here and may throw.
void TBoletoW_Bradesco::corpoHibrido(TRUVeJSONObject& o) {
    TRUVeTitulo* t = FTitulo;
    const bool cert = modoCertificado();
    const InscricaoBradesco b = inscricaoBradesco(FBoleto->Cedente());
    const TRUVeSacado& s = t->Sacado();
    const TRUVeSacadoAvalista& a = s.SacadoAvalista;
    // Keys the layout expects but the title has no value for are sent as the number 0 by this
    // helper and as empty text by the next one. The two are not interchangeable: the JSON type
    // differs.
    auto zero = [&o](std::initializer_list<const char*> chaves) {
        for (const char* c : chaves)
            o.AddPair(QString::fromLatin1(c), 0);
    };
    auto vazio = [&o](std::initializer_list<const char*> chaves) {
        for (const char* c : chaves)
            o.AddPair(QString::fromLatin1(c), QString());
    };
    o.AddPair(QStringLiteral("registrarTitulo"), 1)
        .AddPair(QStringLiteral("codUsuario"), QStringLiteral("APISERVIC"))
        .AddPair(QStringLiteral("nroCpfCnpjBenef"), b.raiz)
        .AddPair(QStringLiteral("filCpfCnpjBenef"), b.filial)
        .AddPair(QStringLiteral("digCpfCnpjBenef"), b.controle)
        .AddPair(QStringLiteral("tipoAcesso"), 2);
    zero({"cpssoaJuridContr", "ctpoContrNegoc", "nseqContrNegoc"});
    // The portfolio goes without leading zeros here, "09" as "9". Title number and client
    // reference come from the same sources as in the plain registration, so a title is identified
    // alike in both.
    o.AddPair(QStringLiteral("cidtfdProdCobr"), semZerosEsquerda(t->Carteira()))
        .AddPair(QStringLiteral("cnegocCobr"), AgenciaContaFormatada(18))
        .AddPair(QStringLiteral("codigoBanco"), 237)
        .AddPair(QStringLiteral("filler"), QString())
        .AddPair(QStringLiteral("eNseqContrNegoc"), 0)
        .AddPair(QStringLiteral("tipoRegistro"), 1)
        .AddPair(QStringLiteral("cprodtServcOper"), 0)
        .AddPair(QStringLiteral("ctitloCobrCdent"), onlyDigits(t->NossoNumero()))
        .AddPair(QStringLiteral("ctitloCliCdent"), referenciaClienteBradesco(t))
        .AddPair(QStringLiteral("demisTitloCobr"), DataComPontos(t->DataDocumento))
        .AddPair(QStringLiteral("dvctoTitloCobr"), DataComPontos(t->Vencimento()))
        .AddPair(QStringLiteral("cidtfdTpoVcto"), 0)
        .AddPair(QStringLiteral("cindcdEconmMoeda"), QStringLiteral("00006"))
        .AddPair(QStringLiteral("vnmnalTitloCobr"), centavosBradesco(t->ValorDocumento()))
        .AddPair(QStringLiteral("qmoedaNegocTitlo"), 0)
        .AddPair(QStringLiteral("cespceTitloCobr"), EspecieDocumento())
        .AddPair(QStringLiteral("cindcdAceitSacdo"), QStringLiteral("N"));
    // These zeros are final in the JWT way. In the certificate way the two protest keys get their
    // real values further down, so this line must stay ahead of that block or it would wipe them.
    zero({"ctpoProteTitlo", "ctpoPrzProte", "ctpoProteDecurs", "ctpoPrzDecurs", "cctrlPartcTitlo"});
    // Same key, two JSON types: text with a leading zero in the certificate way, a number in the
    // JWT way.
    if (cert)
        o.AddPair(QStringLiteral("cformaEmisPplta"), QStringLiteral("02"));
    else
        o.AddPair(QStringLiteral("cformaEmisPplta"), 2);
    o.AddPair(QStringLiteral("cindcdPgtoParcial"), QStringLiteral("N"))
        .AddPair(QStringLiteral("qtdePgtoParcial"), 0)
        .AddPair(QStringLiteral("filler1"), QString());
    // Here the negative listing and the protest are chosen by their dates being valid, not by
    // CodigoNegativacao as in the plain registration, so a title may carry both.
    if (cert) {
        int codigo = 0, dias = 0;
        if (t->DataNegativacao().isValid()) {
            // Business days go with code 3 and calendar days with code 4, and the term is counted
            // in the same unit.
            const bool uteis = t->TipoDiasNegativacao() == TRUVeTipoDiasIntrucao::diUteis;
            dias = uteis ? diasUteisAposBradesco(t->Vencimento(), t->DataNegativacao())
                         : diasEntreBradesco(t->DataNegativacao(), t->Vencimento());
            codigo = uteis ? 3 : 4;
            // Zero is refused too, so a date equal to the due date throws. In business days, a
            // title due on Friday the 7th is refused for Thursday the 13th (4 days) and accepted
            // for Friday the 14th (5 days).
            if (dias < 5)
                throw ERUVeBoletoWSException(
                    QStringLiteral("Erro quantidade de dias para negativação. (mínimo de 5 dias)."));
        }
        o.AddPair(QStringLiteral("codNegativacao"), codigo).AddPair(QStringLiteral("diasNegativacao"), dias);
        // The variables are used again for the protest. Without the reset, a title with a listing
        // date and no protest date would send the listing's code and days as a protest.
        codigo = dias = 0;
        if (t->DataProtesto().isValid()) {
            dias = diasEntreBradesco(t->DataProtesto(), t->Vencimento());
            codigo = t->TipoDiasProtesto() == TRUVeTipoDiasIntrucao::diUteis ? 2 : 1;
            if (dias >= 1 && dias <= 4)
                throw ERUVeBoletoWSException(
                    QStringLiteral("Erro quantidade de dias para protesto. (mínimo de 5 dias)."));
        }
        // In place of the zeros written above.
        o.AddPair(QStringLiteral("ctpoProteTitlo"), codigo).AddPair(QStringLiteral("ctpoPrzProte"), dias);
    }
    // The same three helpers as in the plain registration, under the hybrid body's key names, so a
    // change in one of them reaches both bodies.
    jurosBradesco(o, t, {"ptxJuroVcto", "vdiaJuroMora", "qdiaInicJuro"});
    multaBradesco(o, t, {"pmultaAplicVcto", "vmultaAtrsoPgto", "qdiaInicMulta"});
    descontosBradesco(o, t, true);
    o.AddPair(QStringLiteral("ctpoPrzCobr"), QStringLiteral("00"));
    // These keys have no slot number and are distinct from the "01" to "03" keys that
    // descontosBradesco has just written.
    if (cert)
        vazio({"pdescBonifPgto", "vdescBonifPgto"});
    else
        zero({"pdescBonifPgto", "vdescBonifPgto"});
    vazio({"dlimBonifPgto"});
    zero({"vabtmtTitloCobr", "viofPgtoTitlo"});
    vazio({"filler2"});
    const QString cep = onlyDigits(s.CEP);
    const QString fone = onlyDigits(s.Fone);
    // Unlike the plain registration, street, number and complement go in keys of their own, and
    // the number is not repeated in the street.
    o.AddPair(QStringLiteral("isacdoTitloCobr"), textoBradesco(s.NomeSacado, 70))
        .AddPair(QStringLiteral("elogdrSacdoTitlo"), textoBradesco(s.Logradouro, 40))
        .AddPair(QStringLiteral("enroLogdrSacdo"), textoBradesco(s.Numero, 10))
        .AddPair(QStringLiteral("ecomplLogdrSacdo"), textoBradesco(s.Complemento, 15))
        .AddPair(QStringLiteral("ccepSacdoTitlo"), cep.mid(0, 5))
        .AddPair(QStringLiteral("ccomplCepSacdo"), cep.mid(5))
        .AddPair(QStringLiteral("ebairoLogdrSacdo"), textoBradesco(s.Bairro, 40))
        .AddPair(QStringLiteral("imunSacdoTitlo"), textoBradesco(s.Cidade, 30))
        .AddPair(QStringLiteral("csglUfSacdo"), textoBradesco(s.UF, 2))
        .AddPair(QStringLiteral("indCpfCnpjSacdo"), indicadorPessoaBradesco(s.Pessoa))
        .AddPair(QStringLiteral("nroCpfCnpjSacdo"), onlyDigits(s.CNPJCPF))
        .AddPair(QStringLiteral("renderEletrSacdo"), s.Email.trimmed().left(70))
        .AddPair(QStringLiteral("cdddFoneSacdo"), fone.left(3))
        .AddPair(QStringLiteral("cfoneSacdoTitlo"), fone.left(11));
    zero({"bancoDeb", "agenciaDeb", "agenciaDebDv", "contaDeb", "bancoCentProt", "agenciaDvCentPr"});
    // The guarantor: in the certificate way a blank number-like field goes as "0".
    auto numero = [cert](const QString& v) {
        // Blanks are trimmed just for the test; a filled value is returned as it came. In the JWT
        // way an empty field stays empty.
        return cert && v.trimmed().isEmpty() ? QStringLiteral("0") : v;
    };
    const QString foneAvalista = onlyDigits(a.Fone);
    // The guarantor's person type is worked out here instead of by indicadorPessoaBradesco because
    // it needs a third result: "0" when it is neither a person nor a company, as for a title
    // without guarantor. The helper would answer "1".
    o.AddPair(QStringLiteral("isacdrAvalsTitlo"), textoBradesco(a.NomeAvalista, 40))
        .AddPair(QStringLiteral("nroCpfCnpjSacdr"), numero(onlyDigits(a.CNPJCPF).left(14)))
        .AddPair(QStringLiteral("ccepSacdrTitlo"), numero(cepParteBradesco(a.CEP, true)))
        .AddPair(QStringLiteral("ccomplCepSacdr"), numero(cepParteBradesco(a.CEP, false)))
        .AddPair(QStringLiteral("elogdrSacdrAvals"), textoBradesco(a.Logradouro, 10))
        .AddPair(QStringLiteral("enroLogdrSacdr"), numero(textoBradesco(a.Numero, 10)))
        .AddPair(QStringLiteral("ecomplLogdrSacdr"), textoBradesco(a.Complemento, 15))
        .AddPair(QStringLiteral("ebairoLogdrSacdr"), textoBradesco(a.Bairro, 40))
        .AddPair(QStringLiteral("imunSacdrAvals"), textoBradesco(a.Cidade, 40))
        .AddPair(QStringLiteral("csglUfSacdr"), textoBradesco(a.UF, 2))
        .AddPair(QStringLiteral("indCpfCnpjSacdr"), a.Pessoa == TRUVePessoa::pFisica ? QStringLiteral("1")
                                                    : a.Pessoa == TRUVePessoa::pJuridica
                                                        ? QStringLiteral("2")
                                                        : QStringLiteral("0"))
        .AddPair(QStringLiteral("renderEletrSacdr"), a.Email.trimmed().left(70))
        .AddPair(QStringLiteral("cdddFoneSacdr"), numero(foneAvalista.left(3)))
        .AddPair(QStringLiteral("cfoneSacdrTitlo"), numero(foneAvalista.left(11)));
    // Another key whose empty form depends on the way: a number in one, a text in the other.
    if (cert)
        o.AddPair(QStringLiteral("filler3"), 0);
    else
        o.AddPair(QStringLiteral("filler3"), QString());
    o.AddPair(QStringLiteral("fase"), 1).AddPair(QStringLiteral("cindcdCobrMisto"), QStringLiteral("S"));
    vazio({"ialiasAdsaoCta", "iconcPgtoSpi", "caliasAdsaoCta", "ilinkGeracQrcd", "wqrcdPdraoMercd",
           "validadeAposVencimento", "filler4"});
    // The JWT way leaves this key out altogether instead of sending it empty.
    if (cert)
        vazio({"idLoc"});
}

// Sends three identifying keys and then at most one change, picked by the title's occurrence. For
// an occurrence other than write-off or change of due date, or for an invalid new due date, the
// body stays with the identification alone.
void TBoletoW_Bradesco::corpoAlteracao(TRUVeJSONObject& o) {
    TRUVeTitulo* t = FTitulo;
    // The number comes from the bank class's formatted field, with its punctuation removed,
    // whereas the other bodies take the title's NossoNumero directly.
    const QString nn = onlyDigits(FBoleto->Banco()->MontarCampoNossoNumero(t));
    o.AddPair(QStringLiteral("numeroContrato"), FBoleto->Cedente()->CodigoCedente)
        .AddPair(QStringLiteral("modalidade"), FBoleto->Cedente()->Modalidade)
        .AddPair(QStringLiteral("nossoNumero"), nn);
    // The order is the reverse of referenciaClienteBradesco: SeuNumero comes before
    // NumeroDocumento. There is no trimming, so a text of blanks counts as filled.
    if (t->OcorrenciaOriginal.Tipo == TOc::toRemessaBaixar)
        o.AddPair(QStringLiteral("seuNumero"), !t->SeuNumero.isEmpty()         ? t->SeuNumero
                                               : !t->NumeroDocumento.isEmpty() ? t->NumeroDocumento
                                                                               : nn);
    else if (t->OcorrenciaOriginal.Tipo == TOc::toRemessaAlterarVencimento && t->Vencimento().isValid())
        o.AddPair(QStringLiteral("dataVencimento"), DataComPontos(t->Vencimento()));
}

// Identification plus the write-off code. Keys added to corpoTitulo reach this body and the detail
// query together.
void TBoletoW_Bradesco::corpoBaixa(TRUVeJSONObject& o) {
    corpoTitulo(o);
    o.AddPair(QStringLiteral("codigoBaixa"), QStringLiteral("57"));
}

// Identifies one title for the write-off and the detail query. It appends to the object it is
// given, and the callers add their own keys afterwards.
void TBoletoW_Bradesco::corpoTitulo(TRUVeJSONObject& o) {
    const InscricaoBradesco b = inscricaoBradesco(FBoleto->Cedente());
    // The inner object and its first key share the name "cpfCnpj". The chained pairs go into the
    // inner object, which is why the next statement starts again from o.
    o.AddObject(QStringLiteral("cpfCnpj"))
        .AddPair(QStringLiteral("cpfCnpj"), b.raiz)
        .AddPair(QStringLiteral("filial"), b.filial)
        .AddPair(QStringLiteral("controle"), b.controle);
    o.AddPair(QStringLiteral("produto"), semZerosEsquerda(FTitulo->Carteira()))
        .AddPair(QStringLiteral("negociacao"), AgenciaContaFormatada(11))
        .AddPair(QStringLiteral("nossoNumero"), onlyDigits(FTitulo->NossoNumero()))
        .AddPair(QStringLiteral("sequencia"), QStringLiteral("0"));
}

void TBoletoW_Bradesco::corpoConsultaDetalhe(TRUVeJSONObject& o) {
    const InscricaoBradesco b = inscricaoBradesco(FBoleto->Cedente());
    // The certificate way with PIX uses a flat layout with names of its own: the tax id parts sit
    // at the top level, and the return keeps the nested form from being added as well.
    if (modoCertificado() && pix()) {
        o.AddPair(QStringLiteral("contaProduto"), AgenciaContaFormatada(11))
            .AddPair(QStringLiteral("controleCpfCnpjUsuario"), b.controle)
            .AddPair(QStringLiteral("cpfCnpjUsuario"), b.raiz)
            .AddPair(QStringLiteral("filialCnpjUsuario"), b.filial)
            .AddPair(QStringLiteral("idProduto"), semZerosEsquerda(FTitulo->Carteira()))
            .AddPair(QStringLiteral("nomePersonalizado"), QString())
            .AddPair(QStringLiteral("nossoNumero"), onlyDigits(FTitulo->NossoNumero()))
            .AddPair(QStringLiteral("seqTitulo"), QStringLiteral("0"))
            .AddPair(QStringLiteral("status"), 0);
        return;
    }
    corpoTitulo(o);
    o.AddPair(QStringLiteral("status"), 0);
}

// The period filter is applied to the payment dates, and the movement dates go as 0. Although this
// is a list, FTitulo must be set, because the portfolio is read from it.
void TBoletoW_Bradesco::corpoLista(TRUVeJSONObject& o) {
    const InscricaoBradesco b = inscricaoBradesco(FBoleto->Cedente());
    // The filter may have no period: the pointer is tested at each use below, and both dates then
    // go as empty text.
    const TRUVeDataPeriodo* p = FBoleto->Configuracoes().WebService.Filtro.dataMovimento();
    auto data = [](const QDate& d) {
        // Day, month and year without separators, so 5 March 2024 goes as "05032024". The other
        // bodies write their dates with DataComPontos, and the two forms must not be mixed.
        return d.isValid() ? d.toString(QStringLiteral("ddMMyyyy")) : QString();
    };
    o.AddObject(QStringLiteral("cpfCnpj"))
        .AddPair(QStringLiteral("cpfCnpj"), b.raiz)
        .AddPair(QStringLiteral("filial"), b.filial)
        .AddPair(QStringLiteral("controle"), b.controle);
    o.AddPair(QStringLiteral("produto"), semZerosEsquerda(FTitulo->Carteira()))
        .AddPair(QStringLiteral("negociacao"), AgenciaContaFormatada(11))
        .AddPair(QStringLiteral("dataMovimentoDe"), 0)
        .AddPair(QStringLiteral("dataMovimentoAte"), 0)
        .AddPair(QStringLiteral("dataPagamentoDe"), data(p ? p->DataInicio : QDate()))
        .AddPair(QStringLiteral("dataPagamentoAte"), data(p ? p->DataFinal : QDate()))
        .AddPair(QStringLiteral("origemPagamento"), 0)
        .AddPair(QStringLiteral("valorTituloDe"), 0)
        .AddPair(QStringLiteral("valorTituloAte"), 0)
        .AddPair(QStringLiteral("paginaAnterior"), 0);
}
