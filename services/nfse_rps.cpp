// Filling one RPS of the component's note list from the current document.

#include "fiscal/dfe/dfe_utils_doc.h"
#include "fiscal/nfse/notas_fiscais_nfse.h"
#include "fiscal/nfse/ruve_nfsex.h"
#include "fiscaltables/fiscal_utils.h"
#include "platform/base/dialogs.h"
#include "platform/base/format_settings.h"
#include "platform/base/ini_file.h"
#include "platform/base/rounding.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "registers/dao_pessoa.h"
#include "registers/dao_produto.h"
#include "sales/dao_pequenos.h"
#include "services/modelo_dao_servicos.h"
#include "services/nfse_campos.h"
#include "services/nfse_dados.h"

#include <QDateTime>
#include <cmath>

using namespace RUVeNFSeXConversao;
using talvex::nfse::TNFSe;
using talvex::nfse::TNotaFiscal;

namespace talvex::services {

using nfse::digitos;
using nfse::ligado;
using nfse::numero;
using nfse::texto;

namespace {

// The Brazilian settings are passed explicitly, so the text does not depend on the machine's
// locale: 1234.5 gives "R$ 1.234,50".
QString moeda(double v) {
    return FormatFloat(QStringLiteral("R$ #,##0.00"), v, TFormatSettings::Brazil());
}

// The regime follows the company: ME/EPP for the Simples Nacional, the individual micro-entrepreneur for
// MEI, none for the normal regime.
void regimeRPS(TNFSe& N, bool nacionalLayout, int crt, const QString& nbs) {
    // Codes 1, 2 and 4 count as Simples Nacional. Any other value does not, including the 0 that
    // PreencherRPS passes when the configured CRT is not a number.
    const bool simples = crt == 1 || crt == 2 || crt == 4;
    if (!nacionalLayout) {
        // 4 has to be tested before `simples`, which is also true for it; in the other order an
        // MEI would be sent as ME/EPP. For example, 4 gives retMicroempresarioIndividual, 2 gives
        // retMicroempresarioEmpresaPP and 3 gives retNenhum.
        N.RegimeEspecialTributacao = crt == 4  ? TnfseRegimeEspecialTributacao::retMicroempresarioIndividual
                                     : simples ? TnfseRegimeEspecialTributacao::retMicroempresarioEmpresaPP
                                               : TnfseRegimeEspecialTributacao::retNenhum;
        N.IdentificacaoRps.Serie = QStringLiteral("1");
        N.DataEmissaoRps = QDateTime::currentDateTime();
    } else {
        N.IdentificacaoRps.Serie = QStringLiteral("900");
        N.tpEmit = TtpEmit::tePrestador;
        // The NBS code is written only for the national layout. It is empty when the activity has
        // no ID_NBS.
        N.Servico.CodigoNBS = nbs;
        // In this layout OptanteSN carries the distinction between MEI and ME/EPP, so
        // RegimeEspecialTributacao below stays at retNenhum.
        N.OptanteSN = crt == 4  ? TOptanteSN::osnOptanteMEI
                      : simples ? TOptanteSN::osnOptanteMEEPP
                                : TOptanteSN::osnNaoOptante;
        N.RegimeEspecialTributacao = TnfseRegimeEspecialTributacao::retNenhum;
    }
    // Written for both layouts, and it does not tell an MEI from an ME/EPP: both are snSim.
    N.OptanteSimplesNacional = simples ? TnfseSimNao::snSim : TnfseSimNao::snNao;
}

// The tax-reform group of the normal regime.
void reformaRPS(TNFSe& N) {
    auto& r = N.IBSCBS;
    r.finNFSe = TfinNFSe::fnfsRegular;
    r.indFinal = TindFinal::ifSim;
    r.cIndOp = QStringLiteral("100301");
    r.tpOper = TtpOperGovNFSe::togNenhum;
    r.tpEnteGov = TtpEnteGov::tcgNenhum;
    r.indDest = TindDest::idTomadorAdquirenteDestinatarioIguais;
    auto& g = r.valores.trib.gIBSCBS;
    g.CST = TCSTIBSCBS::cst000;
    g.cClassTrib = QStringLiteral("000001");
    g.cCredPres = TcCredPres::cpNenhum;
    g.gTribRegular.CSTReg = TCSTIBSCBS::cstNenhum;
    g.gTribRegular.cClassTribReg.clear();
    g.gDif.pDifUF = 0.1;
    g.gDif.pDifMun = 0;
    g.gDif.pDifCBS = 0.9;
}

} // namespace

// Rounds half away from zero on the digits of the decimal text. 1.005 to 2 places is held in
// binary slightly below 1.005, but its text is "1.005000000000000": the kept digits form 100, the
// next digit is 5, so 101 is divided by 100 and gives 1.01.
double NFSeDados::RoundTo5(double valor, int casas) {
    // Places outside 0 to 15, infinities and NaN come back unchanged; the logarithm and the digit
    // handling below rely on a finite value.
    if (casas < 0 || casas > 15 || !std::isfinite(valor))
        return valor;
    // The decimal text of the value (15 significant digits, as it is shown) decides, not its binary form.
    const QString t =
        QString::number(std::fabs(valor), 'f', qMax(0, 15 - int(std::log10(std::fabs(valor) + 1))));
    // QString::number writes a point in any locale, so the search is reliable. No point means the
    // number was too large to leave room for decimals.
    const qsizetype ponto = t.indexOf(QLatin1Char('.'));
    // When the text has no more decimals than requested there is nothing to round. This return
    // also guarantees that the digit at index `casas`, read further down, exists.
    if (ponto < 0 || t.size() - ponto - 1 <= casas)
        return valor;
    const QString inteira = t.left(ponto), decimais = t.mid(ponto + 1);
    bool ok = false;
    // Integer part and kept decimals are joined into one whole number, so the carry of the
    // rounding is plain integer arithmetic: 9.996 to 2 places goes from 999 to 1000 and comes back
    // as 10.
    qint64 escalado = (inteira + decimais.left(casas)).toLongLong(&ok);
    if (!ok)
        return RoundHalfAwayFromZero(valor, casas);
    // Only the first dropped digit decides, so 1.0049 stays at 1.00 for 2 places.
    if (decimais.at(casas) >= QLatin1Char('5'))
        ++escalado;
    const double r = double(escalado) / std::pow(10.0, casas);
    // The digits came from the absolute value, so the sign is put back here and -1.005 becomes
    // -1.01, the mirror of the positive case.
    return valor < 0 ? -r : r;
}

// Builds the approximate tax sentence that PreencherRPS appends to the additional information. The
// result is empty when the activity is blank, the calculation fails, the table has expired, a tax
// is not positive or the value is zero; none of these stops the note. It may open message boxes
// while the note is being filled.
QString NFSeDados::textoIBPT(const QString& atividade, double v) {
    if (atividade.trimmed().isEmpty())
        return QString();
    iModeloFiscalUtilsPtr calc = m_utils->AddUtils()->CalcularIBPT();
    if (!calc->CalcularIBPT(atividade, v))
        return QString();
    const QDate hoje = QDate::currentDate();
    const QDate fim = calc->GetVigenciaFimIBPT().date();
    // The last day of validity still counts as valid. On that day the text is produced and the
    // warning below reports 0 days.
    if (fim.isValid() && hoje > fim) {
        ShowMessage(QStringLiteral("Cálculo de impostos do IBPT não será apresentado em dados adicionais, "
                                   "vigência da tabela IBPT vencida!"));
        return QString();
    }
    // Without a valid end date neither the expiry test nor the warning applies, and the text is
    // still built.
    if (fim.isValid()) {
        const qint64 dias = hoje.daysTo(fim);
        if (dias <= 10)
            ShowMessage(QStringLiteral("Vigência da tabela IBPT vecenrá em ") + QString::number(dias) +
                        QStringLiteral(" dias.") + QLatin1Char('\r') +
                        QStringLiteral("Atualize para tabela mais recente, se disponível, pelo site ") +
                        m_amb.SiteIBPT);
    }
    const double fed = calc->GetValorImpostoFederal(), mun = calc->GetValorImpostoMunicipal();
    // Both taxes have to be positive; with only one of them the whole sentence is left out. The
    // zero test on the value also protects the division in `pct`.
    if (!(fed > 0 && mun > 0) || v == 0)
        return QString();
    const auto pct = [v](double x) {
        // The share is taken on the service value: a tax of 27 on a service of 200 is shown as
        // 13,50.
        return FormatFloat(QStringLiteral("0.00"), x / v * 100, TFormatSettings::Brazil());
    };
    // The leading carriage return puts the sentence on its own line after the text it is appended
    // to.
    return QLatin1Char('\r') + QStringLiteral("    Trib aprox: ") + moeda(fed) + QStringLiteral(" (% ") +
           pct(fed) + QStringLiteral(") Federal e    ") + moeda(mun) + QStringLiteral(" (% ") + pct(mun) +
           QStringLiteral(") Municipal    Fonte: ") + calc->GetFonteIBPT() + QStringLiteral("  ") +
           calc->GetChaveIBPT();
}

// The part of an order's value that retains ISS: its own lines whose product retains it. A rental line counts
// quantity x days x rental price, another line quantity x price.
double NFSeDados::baseRetencao(int codServ, bool& retem) {
    // Reset before the early return, so the caller's flag is defined even for an order without a
    // number.
    retem = false;
    if (codServ <= 0)
        return 0;
    struct Linha {
        int produto;
        double valor;
    };
    // Both selections are read through m_servItens, so the first is copied out before the second
    // replaces it. The product lookups wait until the two are in the list.
    QList<Linha> linhas;
    const ConsultasServicos c = consultasServicos();
    TModeloDAOServItemVenda(c).ConsultarPorCodServ(codServ);
    for (TDBQuery& q = *m_servItens; !q.Eof(); q.Next()) {
        const double qtde = numero(q, "ITEMVEN_QTDE");
        // A missing, zero or negative number of days counts as one, so that a rental line is not
        // multiplied down to nothing.
        const double dias = numero(q, "QTDE_DIA") > 0 ? numero(q, "QTDE_DIA") : 1.0;
        const double locacao = numero(q, "VLR_LOCACAO");
        // The days weigh only on rentals. Quantity 2 for 3 days at a rental price of 50 gives 300;
        // without a rental price, quantity 2 at 40 gives 80 whatever the days.
        linhas.append({int(numero(q, "CODPROD")),
                       locacao > 0 ? qtde * dias * locacao : qtde * numero(q, "ITEMVEN_PRECO")});
    }
    TModeloDAOServItem(c).ConsultarPorCodServ(codServ);
    for (TDBQuery& q = *m_servItens; !q.Eof(); q.Next())
        linhas.append({int(numero(q, "CODITEM")), numero(q, "ITEMVEN_QTDE") * numero(q, "ITEMVEN_PRECO")});
    m_servItens->Close();
    double base = 0;
    TModeloDAOProduto produtos(talvex::registers::ConsultasProduto{
        m_fonte.ZConnectionDB, m_fonte.ZQUpdate, m_fonte.ZQProduto, m_fonte.ZQuery, m_fonte.ZQEstoque,
        m_fonte.ZQEstoqueLocalidadeDAO});
    for (const Linha& l : linhas) {
        // A line without a product cannot be looked up, so it adds nothing to the base.
        if (l.produto <= 0)
            continue;
        produtos.ConsultarPorID(l.produto);
        // An unknown product is treated like one that does not retain. The flag is raised by the
        // product alone, so it can be true while the base is still 0.
        if (!m_fonte.ZQProduto->IsEmpty() && ligado(*m_fonte.ZQProduto, "RETEM_ISS")) {
            retem = true;
            base += l.valor;
        }
    }
    return base;
}

// Reads the rates, the code and the NBS code of one activity. An unregistered activity raises an
// exception, which ends PreencherRPS because nothing there catches it.
NFSeDados::AtividadeRPS NFSeDados::atividadeRPS(const QString& atividade) {
    AtividadeRPS r;
    TDBQuery& a = *m_atividades;
    a.Close();
    a.SQL.SetText(
        QStringLiteral(R"(select * from "SERV_ATIVIDADES" where "CODIGO_ATIVIDADE" = :codigoAtividade)"));
    a.ParamByName(QStringLiteral("codigoAtividade")).SetAsString(atividade);
    a.Open();
    if (a.IsEmpty())
        throw ERUVeException(QStringLiteral("Atividade de serviço '%1' não cadastrada.").arg(atividade));
    r.aliquota = numero(a, "ALIQUOTA");
    r.aliqInss = numero(a, "ALIQ_INSS");
    r.codigo = texto(a, "CODIGO_ATIVIDADE");
    if (!texto(a, "ID_NBS").isEmpty()) {
        // m_consulta is a work query shared with the city, instalment and state lookups of this
        // class. Each use closes it before changing the SQL and again once the values are read, so
        // no result may be expected to survive from one to the next.
        TDBQuery& q = *m_consulta;
        q.Close();
        q.SQL.SetText(QStringLiteral(R"(select "CODIGO" from "TAX_NBS" where "ID" = :id)"));
        q.ParamByName(QStringLiteral("id")).SetAsInteger(int(numero(a, "ID_NBS")));
        q.Open();
        r.nbs = texto(q, "CODIGO");
        q.Close();
    }
    a.Close();
    return r;
}

// The service's amounts, the ISS withheld when the taker or the order withholds it and the INSS withheld by
// the taker; leaves the taker on the people query.
void NFSeDados::valoresRPS(TNotaFiscal& nota, const iModeloFiscalNFSe& doc, const AtividadeRPS& atividade) {
    TNFSe& N = nota.NFSe();
    const double v = doc.GetValorServico();
    const double aliquota = atividade.aliquota, aliqInss = atividade.aliqInss;
    auto& val = N.Servico.Valores;
    val.ValorServicos = v;
    // Cleared before the INSS is calculated below; the net value subtracts all of these fields, so
    // each needs a defined amount.
    val.ValorDeducoes = val.ValorPis = val.ValorCofins = val.ValorInss = val.ValorIr = val.ValorCsll = 0;

    // Only a note that comes from a service order has lines to examine. For other origins the flag
    // stays false and the taker's own setting decides.
    bool ordemRetem = false;
    const double base =
        doc.GetOrigemNFSe() == TOrigemNFSe::orServicos ? baseRetencao(doc.GetIDServItem(), ordemRetem) : 0;
    TModeloDAOPessoa(pessoas()).ConsultarPorID(doc.GetIDPessoa());
    const TDataSet& tom = *m_fonte.ZQPessoa;
    if (ligado(tom, "RETEM_ISS") || ordemRetem) {
        // When the order retains, the ISS falls on its retaining lines only, even if the taker
        // retains too; otherwise it falls on the whole service. At 5% on a service of 1000 with
        // 300 in retaining lines, 15 is withheld; with only the taker retaining, 50.
        val.IssRetido = TnfseSituacaoTributaria::stRetencao;
        val.ValorIssRetido = RoundTo5(aliquota * (ordemRetem ? base : v) / 100, 2);
    } else {
        val.IssRetido = TnfseSituacaoTributaria::stNormal;
        val.ValorIssRetido = 0;
    }
    // The INSS is taken on the full service value, whatever part of the order retains ISS. It
    // needs both the taker's flag and a positive rate on the activity.
    if (ligado(tom, "RETEM_INSS") && aliqInss > 0)
        val.ValorInss = RoundTo5(aliqInss * v / 100, 2);
    val.OutrasRetencoes = val.DescontoIncondicionado = val.DescontoCondicionado = 0;
    val.BaseCalculo = val.ValorServicos - val.ValorDeducoes - val.DescontoIncondicionado;
    val.Aliquota = aliquota;
    // Base and rate are brought to 4 places before multiplying and the result to 2. A base of
    // 333.33 at 5% gives 16.6665, stored as 16.67. This is the full ISS, calculated whether or not
    // it is withheld.
    val.ValorIss = RoundHalfAwayFromZero((long double)RoundHalfAwayFromZero(val.BaseCalculo, 4) *
                                             RoundHalfAwayFromZero(val.Aliquota, 4) / 100,
                                         2);
    // Only the withheld ISS reduces the net value, not ValorIss. A service of 1000 with 50 of ISS
    // and 110 of INSS withheld leaves 840.
    val.ValorLiquidoNfse = val.ValorServicos - val.ValorPis - val.ValorCofins - val.ValorInss - val.ValorIr -
                           val.ValorCsll - val.OutrasRetencoes - val.ValorIssRetido -
                           val.DescontoIncondicionado - val.DescontoCondicionado;
}

// The description: the edition's own text and, for a service order that asks for them, its instalments.
void NFSeDados::discriminacaoRPS(TNotaFiscal& nota, const iModeloFiscalNFSe& doc) {
    TNFSe& N = nota.NFSe();
    // The edition chooses the source of the text: the document's own description, with a default
    // word when it is empty, or a brokerage sentence about a property.
    if (m_amb.Edicao != QLatin1String("Felgra")) {
        N.Servico.CodigoTributacaoMunicipio.clear();
        N.Servico.Discriminacao =
            doc.GetDiscriminacao().isEmpty() ? QStringLiteral("Manutenção") : doc.GetDiscriminacao();
    } else {
        N.Servico.CodigoTributacaoMunicipio = QStringLiteral("6821802");
        // The payment found by the document's number leads to the property: its CODPROD is the key
        // of the property query, so the two lookups must keep this order.
        m_fonte.ConsultarPagamento(doc.GetID());
        const QString descricao = texto(*m_fonte.ZQPagamentos, "DESCRICAO");
        TModeloDAOImovel(*m_fonte.ZQImovel).Consultar(texto(*m_fonte.ZQPagamentos, "CODPROD"));
        const TDataSet& i = *m_fonte.ZQImovel;
        N.Servico.Discriminacao = QStringLiteral("Corretagem referente ao imóvel situado: ") +
                                  texto(i, "ENDERECO") + QLatin1Char(' ') + texto(i, "NUMERO") +
                                  QStringLiteral(", ") + texto(i, "COMPLEMENTO") + QStringLiteral(", ") +
                                  texto(i, "BAIRRO") + QStringLiteral("; ") + descricao;
    }

    // The instalments are appended to the text built above, so this block has to come after both
    // branches.
    if (doc.GetOrigemNFSe() == TOrigemNFSe::orServicos && IncluirParcelasNFSe()) {
        TDBQuery& q = *m_consulta;
        q.Close();
        q.SQL.SetText(
            QStringLiteral(R"(select * from "VCTOVENDA" where "CODSERV" = :ID order by "PARCELA")"));
        q.ParamByName(QStringLiteral("ID")).SetAsInteger(doc.GetID());
        q.Open();
        // Without instalments the heading is left out as well.
        if (!q.IsEmpty()) {
            // Semicolons separate the lines of the table; an instalment of 150 paid by BOLETO ends
            // in "R$ 150,00 - BOLETO;".
            QString d = QStringLiteral(";;Vencimento        Valor;");
            for (; !q.Eof(); q.Next())
                d += DateToStr(q.FieldByName(QStringLiteral("VCTO")).AsDate(), TFormatSettings::Brazil()) +
                     QStringLiteral("        ") + moeda(numero(q, "VALOR")) + QStringLiteral(" - ") +
                     texto(q, "TIPOPAGTO") + QLatin1Char(';');
            N.Servico.Discriminacao += d;
        }
        q.Close();
    }
}

// Adds a new note to the component's list on each call and fills it from the document. The steps
// share the data sets of m_fonte and are order dependent: the activity feeds the regime and the
// amounts, valoresRPS loads the taker, and preencherPartes writes the state that the date
// conversion needs.
void NFSeDados::PreencherRPS(const iModeloFiscalNFSe& doc) {
    const int n = doc.GetNumRPS();
    talvex::nfse::TNotasFiscais& notas = m_nfse.NotasFiscais();
    notas.NumeroLote = QStringLiteral("1");
    notas.Transacao = true;
    TNotaFiscal& nota = *notas.New();
    TNFSe& N = nota.NFSe();
    const double v = doc.GetValorServico();
    const TLayoutNFSe layout = m_nfse.Configuracoes().Geral().LayoutNFSe;
    // Every layout other than lnfsProvedor is handled as the national one.
    const bool nacionalLayout = layout != TLayoutNFSe::lnfsProvedor;
    const int crt = m_amb.CRT.trimmed().toInt();

    N.verAplic = QStringLiteral("Talvex-") + m_amb.VersaoAplicacao;
    const QString T = textoIBPT(doc.GetNCM(), v);
    N.OutrasInformacoes = doc.GetOutrasInformacoes() + QStringLiteral(".      ") + T;
    N.Numero = QString::number(n);
    N.IdentificacaoRps.Numero = QString::number(n);

    const AtividadeRPS atividade = atividadeRPS(doc.GetNCM());
    regimeRPS(N, nacionalLayout, crt, atividade.nbs);

    // Read once, so that both dates start from the same instant; the issue date is then set two
    // minutes before the Competencia.
    const QDateTime agora = QDateTime::currentDateTime();
    N.IdentificacaoRps.Tipo = TTipoRPS::trRPS;
    N.DataEmissao = agora.addSecs(-120);
    N.Competencia = agora;
    N.NaturezaOperacao = TnfseNaturezaOperacao::no1;
    N.IncentivadorCultural = TnfseSimNao::snNao;
    // The environment is kept per company, under a key that ends in its CNPJ. Without an ini file
    // or without the key the result is 0, which means production; any other number does not.
    const int ambiente = m_fonte.Ini ? m_fonte.Ini->ReadInteger(QStringLiteral("WebServiceNFSe"),
                                                                QStringLiteral("Ambiente_") + cnpj(), 0)
                                     : 0;
    N.Producao = ambiente != 0 ? TnfseSimNao::snNao : TnfseSimNao::snSim;
    N.StatusRps = TStatusRPS::srNormal;

    // Must run before the city is read below, because it is what places the taker's row on
    // ZQPessoa.
    valoresRPS(nota, doc, atividade);
    N.Servico.ResponsavelRetencao = TnfseResponsavelRetencao::rtTomador;
    N.Servico.ItemListaServico = atividade.codigo;

    const QString cidadeTomador = texto(*m_fonte.ZQPessoa, "CODCIDADE");
    // The place of the service is the taker's city when the document says so, otherwise the
    // municipality configured in the component.
    if (doc.GetMunicipioTomador()) {
        QString c;
        if (doc.GetOrigemNFSe() == TOrigemNFSe::orServicos) {
            TDBQuery& q = *m_consulta;
            q.Close();
            q.SQL.SetText(
                QStringLiteral(R"(select "CODCIDADE_TOMADOR" from "SERVICOS" where "CODSERV" = :id)"));
            q.ParamByName(QStringLiteral("id")).SetAsInteger(doc.GetID());
            q.Open();
            c = texto(q, "CODCIDADE_TOMADOR").trimmed();
            q.Close();
        }
        // The city recorded on the service order wins. Empty or "0" counts as not filled in, and
        // other origins leave `c` empty, so both fall back to the city in the taker's register.
        N.Servico.CodigoMunicipio = c.isEmpty() || c == QLatin1String("0") ? cidadeTomador : c;
    } else {
        N.Servico.CodigoMunicipio = QString::number(m_nfse.Configuracoes().Geral().CodigoMunicipio());
    }
    N.Servico.CodigoPais = 1058;

    discriminacaoRPS(nota, doc);
    preencherPartes(nota);
    // The machine's instants, written at the offset of the provider's state whatever zone this machine runs
    // in.
    const QString uf = N.Prestador.Endereco.UF.trimmed();
    N.DataEmissao = RUVeDFeUtil::InstanteDoEmitente(N.DataEmissao, uf, RUVeDFeUtil::TimeZoneConfGlobal());
    N.Competencia = RUVeDFeUtil::InstanteDoEmitente(N.Competencia, uf, RUVeDFeUtil::TimeZoneConfGlobal());
    if (crt == 3)
        reformaRPS(N);
}

// Copies the company's row to the provider and the person's row to the taker. It does not load
// either one, so ZQEmpresa and ZQPessoa must already stand on the right records.
void NFSeDados::preencherPartes(TNotaFiscal& nota) {
    TNFSe& N = nota.NFSe();
    const TDataSet& e = *m_fonte.ZQEmpresa;
    auto& p = N.Prestador;
    p.RazaoSocial = texto(e, "RAZAOSOC");
    p.NomeFantasia = texto(e, "NOMEFANT");
    // The first two digits of an IBGE city code are the state's code: 3550308 gives 35.
    p.cUF = digitos(texto(e, "CODCIDADE")).left(2).toInt();
    p.IdentificacaoPrestador.CpfCnpj = digitos(texto(e, "CPF"));
    p.IdentificacaoPrestador.InscricaoMunicipal = digitos(texto(e, "IM"));
    p.IdentificacaoPrestador.InscricaoEstadual = texto(e, "RG");
    p.Endereco.TipoLogradouro = texto(e, "TIPO_LOGRADOURO");
    p.Endereco.Endereco = texto(e, "LOGRADOURO");
    p.Endereco.Numero = texto(e, "NUMERO");
    p.Endereco.Complemento = texto(e, "COMPLEMENTO");
    p.Endereco.TipoBairro.clear();
    p.Endereco.Bairro = texto(e, "BAIRRO");
    // Going through a number drops leading zeros, and a blank or non-numeric code is written as
    // "0".
    p.Endereco.CodigoMunicipio = QString::number(texto(e, "CODCIDADE").toInt());
    p.Endereco.UF = texto(e, "UF");
    p.Endereco.CEP = texto(e, "CEP");
    p.Endereco.xMunicipio = texto(e, "CIDADE");
    p.Endereco.CodigoPais = 1058;
    p.Endereco.xPais = QStringLiteral("BRASIL");
    p.Contato.Telefone = digitos(texto(e, "TEL"));
    p.Contato.Email = texto(e, "EMAIL");

    // The taker's row was read by the fill.
    const TDataSet& t = *m_fonte.ZQPessoa;
    auto& o = N.Tomador;
    o.RazaoSocial = texto(t, "RAZAOSOC");
    o.IdentificacaoTomador.CpfCnpj = digitos(texto(t, "CPF"));
    o.IdentificacaoTomador.InscricaoMunicipal.clear();
    o.Endereco.Endereco = texto(t, "RUA");
    o.Endereco.Numero = texto(t, "NUMERO");
    o.Endereco.Complemento = texto(t, "COMPLEMENTO");
    o.Endereco.Bairro = texto(t, "BAIRRO");
    o.Endereco.CodigoMunicipio = QString::number(texto(t, "CODCIDADE").toInt());
    TDBQuery& q = *m_consulta;
    q.Close();
    // The taker's state is taken from the city register by its city code, not from the person's
    // row.
    q.SQL.SetText(QStringLiteral(R"(select * from "CADCIDADE" where "CODCIDADE" = :ID)"));
    q.ParamByName(QStringLiteral("ID")).SetAsInteger(texto(t, "CODCIDADE").toInt());
    q.Open();
    o.Endereco.UF = texto(q, "UF");
    q.Close();
    o.Endereco.CEP = digitos(texto(t, "CEP"));
    o.Endereco.CodigoPais = 1058;
    o.Endereco.xPais = QStringLiteral("BRASIL");
    o.Contato.Telefone = digitos(texto(t, "TEL"));
    o.Contato.Email.clear();
    // The RG column is sent as a state registration only for a company. For any other document
    // type the field is left untouched.
    if (texto(t, "TIPO_DOC").trimmed() == QLatin1String("CNPJ"))
        o.IdentificacaoTomador.InscricaoEstadual = digitos(texto(t, "RG"));
}

} // namespace talvex::services
