// The NFS-e INI form: round trips through every registered provider, the form's sections and their order,
// the numbered groups, the documentation lines, line breaks, the reader's defaults and stops, and the
// refusals (text that is not INI, values that are no number or date, unknown tax-reform codes).

#include "fiscal/nfse/nfse_class.h"
#include "fiscal/nfse/nfse_exceptions.h"
#include "fiscal/nfse/nfse_ini.h"
#include "fiscal/nfse/nfse_reader.h"
#include "fiscal/nfse/providers/gerenciador_provedores.h"
#include "fiscal/nfse/ruve_nfsex.h"
#include "nfse_ini_fixture.h"
#include "provedor_textos_base.h"

#include "qstring_print.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace nfse_ini_teste {

using namespace RUVeNFSeXConversao;
using talvex::nfse::TNFSe;
using talvex::nfse::TNFSeIniWriter;
using talvex::nfse::TNFSeRClass;
using talvex::nfse::teste::dh;
using talvex::nfse::teste::ProvedorCodigosProprios;
using talvex::nfse::teste::ProvedorTextosBase;

// Writes with a writer made for this one call, so options set for one text do not leak into the
// next. By default neither the forced optional sections nor the documentation lines are on. The
// note is taken by non-const reference because the writer is built on it.
QString gerar(TNFSe& n, talvex::nfse::IRUVeNFSeXProvider& p, bool todas = false, bool documentar = false) {
    TNFSeIniWriter w(n, p);
    w.GerarSecaoOpcional = todas;
    w.Documentar = documentar;
    return w.GerarArquivoIni();
}

// Reads into the caller's note, over what it already holds, so tests can see which values stay.
// False means the form was not taken, as with an issued note on the base provider; bad content
// arrives as an ERUVeException. The text goes in as UTF-8 bytes.
bool ler(const QString& ini, TNFSe& n, talvex::nfse::IRUVeNFSeXProvider& p) {
    TNFSeRClass r(p);
    r.NFSe = &n;
    r.Arquivo = ini.toUtf8();
    return r.LerIni();
}

// Section names in the order of the text, with repeats kept, so a test can check the order as well
// as count how often a name occurs.
QStringList secoes(const QString& ini) {
    QStringList r;
    // The multiline option lets ^ match at the start of each line, so a bracketed word inside a
    // value is not taken for a heading.
    static const QRegularExpression s(QStringLiteral("^\\[([^\\]]+)\\]"),
                                      QRegularExpression::MultilineOption);
    // The loop has no step of its own because next() moves the iterator on.
    for (auto it = s.globalMatch(ini); it.hasNext();)
        r << it.next().captured(1);
    return r;
}

// The value of a key in a section of the text, as written; a null text when it is not there.
QString chave(const QString& ini, const QString& secao, const QString& k) {
    // The closing bracket and the line end belong to the search, so looking for Itens100 does not
    // stop at Itens1000.
    const qsizetype i = ini.indexOf(QLatin1Char('[') + secao + QStringLiteral("]\r\n"));
    if (i < 0)
        return QString();
    // The writer leaves a blank line after a section, which is where the search ends. A key of the
    // same name in a later section is not found by mistake.
    const qsizetype fim = ini.indexOf(QStringLiteral("\r\n\r\n"), i);
    for (const QString& l : ini.mid(i, fim - i).split(QStringLiteral("\r\n")))
        if (l.startsWith(k + QLatin1Char('=')))
            return l.mid(k.size() + 1);
    // QString's == takes a null and an empty text as equal. A caller that must tell a missing key
    // from one written empty needs isNull() or has to look for the line itself.
    return QString();
}

// A provider the manager makes for the class name, through a component.
class ProvedoresRegistrados : public ::testing::Test {
protected:
    // The manager's registrations are shared by the whole process, so earlier additions are
    // dropped first and the two test providers registered again. The factories ignore the
    // component they are handed.
    void SetUp() override {
        TRUVeNFSeXProviderManager::LimparAdicionados();
        TRUVeNFSeXProviderManager::Registrar(QStringLiteral("TProvedorTextosBase"), [](TRUVeNFSeX&) {
            return std::make_shared<ProvedorTextosBase>();
        });
        TRUVeNFSeXProviderManager::Registrar(QStringLiteral("TProvedorCodigosProprios"), [](TRUVeNFSeX&) {
            return std::make_shared<ProvedorCodigosProprios>();
        });
    }
    void TearDown() override { TRUVeNFSeXProviderManager::LimparAdicionados(); }
    // Gets a provider the way a component does: a rule ties the provider value to the class name,
    // and the manager resolves it. The rule is dropped before returning, so the next call can name
    // another class for the same value. That clearing also takes the test registrations away,
    // hence the SetUp() at the end.
    talvex::nfse::IRUVeNFSeXProviderPtr fazer(const QString& classe) {
        TRUVeNFSeXProviderManager::AdicionarRegra({TnfseProvedor::proPadraoNacional, {}, {}, classe});
        TRUVeNFSeX c(&TRUVeNFSeXProviderManager::GetProvider);
        // Must be the value the rule was added for, or the rule would not apply to this component.
        c.Configuracoes().Geral().Provedor = TnfseProvedor::proPadraoNacional;
        talvex::nfse::IRUVeNFSeXProviderPtr p = TRUVeNFSeXProviderManager::GetProvider(c);
        TRUVeNFSeXProviderManager::LimparAdicionados();
        SetUp();
        // The shared pointer keeps the provider alive after the local component is gone.
        return p;
    }
};

TEST_F(ProvedoresRegistrados, EveryFieldOfTheRpsFormComesBackThroughEachProvider) {
    // Taken from the manager, so a provider registered later is covered without a change here. The
    // check that follows also makes sure the list is not empty, in which case the loop would pass
    // without testing anything.
    const QStringList classes = TRUVeNFSeXProviderManager::ClassesRegistradas();
    ASSERT_TRUE(classes.contains(QStringLiteral("TProvedorCodigosProprios")));
    for (const QString& classe : classes) {
        for (const bool comItens : {false, true}) {
            // A failure inside the loops names the class and the form it came from.
            SCOPED_TRACE(classe.toStdString() + (comItens ? " with items" : " with Servico/Valores"));
            talvex::nfse::IRUVeNFSeXProviderPtr p = fazer(classe);
            ASSERT_TRUE(p);
            TNFSe original;
            talvex::nfse::teste::preencherRps(original);
            if (comItens)
                talvex::nfse::teste::preencherItens(original, 3);
            // A provider whose codes have no substitution (Giap's "1" and "0") carries a retention instead.
            if (p->SituacaoTributariaToStr(TnfseSituacaoTributaria::stSubstituicao).isEmpty())
                original.Servico.Valores.IssRetido = original.Intermediario.IssRetido =
                    TnfseSituacaoTributaria::stRetencao;
            // The text is made twice, from the filled note and from the note read back, and the
            // two must be identical. lida starts new, so a key the reader skips falls back to its
            // default and the second text differs. Writing both with the same provider keeps its
            // codes out of the comparison.
            const QString a = gerar(original, *p);

            TNFSe lida;
            ASSERT_TRUE(ler(a, lida, *p));
            const QString b = gerar(lida, *p);
            EXPECT_EQ(a, b);

            // Fields the text carries in another shape come back as they were.
            EXPECT_EQ(lida.OutrasInformacoes, original.OutrasInformacoes);
            // Equal texts alone would not show blanks lost on the way in if the writer dropped
            // them as well, so the value is compared with the note itself.
            EXPECT_EQ(lida.Tomador.NomeFantasia, original.Tomador.NomeFantasia);
            EXPECT_EQ(lida.Prestador.Endereco.Bairro, QStringLiteral("Centro Histórico"));
            EXPECT_EQ(lida.Prestador.cUF, 35);
            EXPECT_EQ(lida.DataEmissaoRps, original.DataEmissaoRps);
            // Where the provider's codes name the regime at all.
            if (!p->RegimeEspecialTributacaoToStr(original.RegimeEspecialTributacao).isEmpty())
                EXPECT_EQ(lida.RegimeEspecialTributacao, original.RegimeEspecialTributacao);
            EXPECT_EQ(lida.Tomador.IdentificacaoTomador.Tipo, TTipoPessoa::tpPJforaMunicipio);
            EXPECT_EQ(lida.Prestador.IdentificacaoPrestador.CpfCnpj, QStringLiteral("12345678000195"));
            EXPECT_EQ(lida.IBSCBS.gRefNFSe.Count(), 2);
            EXPECT_EQ(lida.IBSCBS.valores.gReeRepRes.documentos.Count(), 2);
            EXPECT_EQ(lida.CondicaoPagamento.Parcelas.Count(), 2);
            if (comItens) {
                // Fatal on purpose: the next check indexes the third item, which has to exist.
                ASSERT_EQ(lida.Servico.ItemServico.Count(), 3);
                // The third item reads "Item 3", a line break, then "segunda linha", so this also
                // checks the break.
                EXPECT_EQ(lida.Servico.ItemServico[2]->Descricao, original.Servico.ItemServico[2]->Descricao);
                // Where the provider's codes name that type at all.
                if (!p->TipoDeducaoToStr(TTipoDeducao::tdValor).isEmpty())
                    EXPECT_EQ(lida.Servico.ItemServico[1]->DadosDeducao.TipoDeducao, TTipoDeducao::tdValor);
            } else {
                EXPECT_EQ(lida.Servico.Discriminacao, original.Servico.Discriminacao);
                // When the text has no total the reader works one out from services less
                // discounts, as the case with 100, 10 and 5 giving 85 shows. By that subtraction
                // the fixture would give 3.5 - 4.75 - 6 = -7.25, so finding its own 34.75 proves
                // that the written key was used.
                EXPECT_EQ(lida.Servico.Valores.ValorTotalNotaFiscal,
                          original.Servico.Valores.ValorTotalNotaFiscal);
            }
        }
    }
}

TEST_F(ProvedoresRegistrados, TheProvidersOwnCodesAndLineBreakAreWhatTheTextCarries) {
    TNFSe n;
    talvex::nfse::teste::preencherRps(n);
    // The pointer from fazer is a temporary that lives to the end of this statement. That is
    // enough, because the writer is finished by then and the text is a value of its own.
    const QString base = gerar(n, *fazer(QStringLiteral("TProvedorTextosBase")));
    const QString proprio = gerar(n, *fazer(QStringLiteral("TProvedorCodigosProprios")));
    EXPECT_EQ(chave(base, QStringLiteral("IdentificacaoRps"), QStringLiteral("Producao")),
              QStringLiteral("2"));
    EXPECT_EQ(chave(proprio, QStringLiteral("IdentificacaoRps"), QStringLiteral("Producao")),
              QStringLiteral("N"));
    // Same person type as in the base text, but under this provider's own code: the enum value
    // tpPJforaMunicipio leaves as "PJF".
    EXPECT_EQ(chave(proprio, QStringLiteral("Tomador"), QStringLiteral("TipoPessoa")), QStringLiteral("PJF"));
    EXPECT_EQ(chave(proprio, QStringLiteral("CondicaoPagamento"), QStringLiteral("Condicao")),
              QStringLiteral("CARTAO_CREDITO"));
    // The base has no line-break string: the breaks travel escaped.
    EXPECT_EQ(chave(base, QStringLiteral("IdentificacaoRps"), QStringLiteral("OutrasInformacoes")),
              QStringLiteral("linha 1\\x0D\\x0Alinha 2"));
    // With a line-break string of its own, the provider's mark stands for the CR LF pair and
    // nothing is escaped.
    EXPECT_EQ(chave(proprio, QStringLiteral("IdentificacaoRps"), QStringLiteral("OutrasInformacoes")),
              QStringLiteral("linha 1|linha 2"));
    EXPECT_EQ(chave(proprio, QStringLiteral("Servico"), QStringLiteral("Discriminacao")),
              QStringLiteral("Serviço A|Serviço B"));
}

TEST(FormaIniNFSe, SectionsOfEachFormInTheirOrder) {
    ProvedorTextosBase p;
    TNFSe minima;
    // What a new note produces with no option set: no customer, no lists, but totTrib is there
    // even without any figures.
    EXPECT_EQ(secoes(gerar(minima, p)), (QStringList{"IdentificacaoNFSe", "IdentificacaoRps", "Prestador",
                                                     "totTrib", "Servico", "Valores"}));
    EXPECT_EQ(chave(gerar(minima, p), "IdentificacaoNFSe", "TipoXML"), QStringLiteral("RPS"));
    // The option forces the optional sections out although the note has nothing for them.
    const QStringList todas = secoes(gerar(minima, p, true));
    for (const char* s :
         {"NFSeSubstituicao", "RpsSubstituido", "Tomador", "Intermediario", "ComercioExterior",
          "ConstrucaoCivil", "Evento", "InformacoesComplementares", "tribMun", "tribFederal",
          "LocacaoSubLocacao", "Rodoviaria", "Transportadora", "CondicaoPagamento"})
        EXPECT_TRUE(todas.contains(QString::fromLatin1(s))) << s;
    // The tax-reform sections are not among those the option forces; they need content in the
    // note.
    EXPECT_FALSE(todas.contains(QStringLiteral("IBSCBSDPS")));

    TNFSe emitida;
    talvex::nfse::teste::preencherRps(emitida);
    // Has to come after preencherRps, which sets the RPS form.
    emitida.tpXML = TtpXML::txmlNFSe;
    emitida.Numero = QStringLiteral("555");
    // The assignments from here on fill sections that the fixture leaves empty: the cancellation,
    // the issuing body, an order item, a deduction document with its supplier, an e-mail and
    // others. Leaving one out would take its section from the list expected below.
    emitida.MotivoCancelamento = QStringLiteral("Erro");
    emitida.OrgaoGerador.Uf = QStringLiteral("SP");
    emitida.Servico.infoCompl.xInfComp = QStringLiteral("x");
    emitida.Servico.infoCompl.gItemPed.New()->xItemPed = QStringLiteral("p1");
    emitida.Servico.Valores.DocDeducao.New()->fornec.Identificacao.CpfCnpj = QStringLiteral("1");
    emitida.Servico.Valores.tribMun.pAliq = 2;
    emitida.Servico.Locacao.nPostes = 3;
    emitida.Servico.ExplRod.placa = QStringLiteral("ABC");
    emitida.email.New()->emailCC = QStringLiteral("c@c");
    emitida.subst.chSubstda = QStringLiteral("chave");
    const QString ini = gerar(emitida, p);
    EXPECT_EQ(chave(ini, "IdentificacaoNFSe", "TipoXML"), QStringLiteral("NFSE"));
    // The width of the index belongs to the form and differs by group: one digit for Genericos and
    // Email, two for gItemPed, Parcelas and gRefNFSe, three for Deducoes, Quartos, Despesas and
    // Impostos, four for the two kinds of documents.
    const QStringList esperadas = {"IdentificacaoNFSe",
                                   "Emitente",
                                   "ValoresNFSe",
                                   "NFSeCancelamento",
                                   "IdentificacaoRps",
                                   "NFSeSubstituicao",
                                   "RpsSubstituido",
                                   "Prestador",
                                   "Tomador",
                                   "Intermediario",
                                   "ComercioExterior",
                                   "ConstrucaoCivil",
                                   "Evento",
                                   "InformacoesComplementares",
                                   "gItemPed01",
                                   "DocumentosDeducoes0001",
                                   "DocumentosDeducoesFornecedor0001",
                                   "tribMun",
                                   "tribFederal",
                                   "totTrib",
                                   "Deducoes001",
                                   "Deducoes002",
                                   "LocacaoSubLocacao",
                                   "Rodoviaria",
                                   "Quartos001",
                                   "Quartos002",
                                   "Despesas001",
                                   "Despesas002",
                                   "Genericos1",
                                   "Genericos2",
                                   "Impostos001",
                                   "Impostos002",
                                   "Email1",
                                   "Transportadora",
                                   "CondicaoPagamento",
                                   "Parcelas01",
                                   "Parcelas02",
                                   "Servico",
                                   "Valores",
                                   "OrgaoGerador",
                                   "IBSCBSDPS",
                                   "gRefNFSe01",
                                   "gRefNFSe02",
                                   "Destinatario",
                                   "Imovel",
                                   "Documentos0001",
                                   "Documentos0002",
                                   "gIBSCBS",
                                   "gTribRegular",
                                   "gDif",
                                   "IBSCBSNFSE",
                                   "IBSCBSValoresNFSE",
                                   "TotCIBS",
                                   "gTribRegularNFSe",
                                   "gTribCompraGov",
                                   "TotgIBS",
                                   "TotgCBS"};
    // The lists are compared whole, so a missing section, an extra one and two in the wrong order
    // all fail.
    EXPECT_EQ(secoes(ini), esperadas);
}

TEST(FormaIniNFSe, NumberedGroupsKeepEveryDigitOfTheirIndex) {
    ProvedorTextosBase p;
    TNFSe n;
    // One more than three digits can hold, so the last item shows what happens when the index
    // outgrows its padding.
    for (int i = 0; i < 1000; ++i)
        n.Servico.ItemServico.New()->Descricao = QStringLiteral("item %1").arg(i + 1);
    // The first document has no supplier, the second one has. The supplier's section takes the
    // number of its document, 0002, and is not counted separately.
    n.Servico.Valores.DocDeducao.New();
    n.Servico.Valores.DocDeducao.New()->fornec.Identificacao.CpfCnpj = QStringLiteral("12345678901");
    const QString ini = gerar(n, p);
    const QStringList s = secoes(ini);
    // Index 12 is padded to 012, while 1000 is written in full. A writer that cut the index to
    // three digits would send item 1000 to another heading.
    EXPECT_EQ(chave(ini, "Itens012", "Descricao"), QStringLiteral("item 12"));
    EXPECT_EQ(chave(ini, "Itens1000", "Descricao"), QStringLiteral("item 1000"));
    EXPECT_EQ(chave(ini, "Itens100", "Descricao"), QStringLiteral("item 100"));
    EXPECT_TRUE(s.contains("DocumentosDeducoes0002") && s.contains("DocumentosDeducoesFornecedor0002"));
    EXPECT_FALSE(s.contains("DocumentosDeducoesFornecedor0001"));
    // The note's items take the place of these two sections; they are not written side by side.
    EXPECT_FALSE(s.contains("Servico") || s.contains("Valores"));

    TNFSe lida;
    ASSERT_TRUE(ler(ini, lida, p));
    // The reader has to build the same headings as the writer, including the step from Itens999 to
    // Itens1000.
    ASSERT_EQ(lida.Servico.ItemServico.Count(), 1000);
    EXPECT_EQ(lida.Servico.ItemServico[999]->Descricao, QStringLiteral("item 1000"));
}

TEST(FormaIniNFSe, DocumentationLines) {
    ProvedorTextosBase p;
    TNFSe n;
    const QString ini = gerar(n, p, false, true);
    // The customer is empty and the optional sections are not asked for, yet documenting still
    // writes the heading with its explanation.
    const qsizetype t = ini.indexOf(QStringLiteral("[Tomador]\r\n"));
    ASSERT_GE(t, 0);
    // The blank line straight after the comment shows that the section has no key.
    EXPECT_TRUE(ini.mid(t).startsWith(
        QStringLiteral("[Tomador]\r\n; Seção Opcional que contem dados do Tomador.\r\n\r\n")));
    EXPECT_TRUE(ini.contains(QStringLiteral(
        "[Parcelas01]\r\n; O Indice varia de 01 até 99, deve ser informado com 2 digito(s).\r\n")));
    EXPECT_TRUE(ini.contains(QStringLiteral(
        "[Itens001]\r\n; O Indice varia de 001 até 999, deve ser informado com 3 digito(s).\r\n")));
    EXPECT_FALSE(ini.contains(QStringLiteral("[Documentos0001]"))); // no tax-reform sections in this note
    // TipoPessoa=1 is what a new note gives, and the comment above it lists the codes a user may
    // put there.
    EXPECT_TRUE(
        ini.contains(QStringLiteral("[Prestador]\r\n; 1=PF Nao Identificada; 2=PF; 3=PJ do Municipio; "
                                    "4=PJ fora Municipio; 5=PJ fora Pais\r\nTipoPessoa=1\r\n")));
    // The comment is matched character by character, spacing included.
    EXPECT_TRUE(
        ini.contains(QStringLiteral("; 1=Nao Optante; 2=OptanteMEI; 3 =Optante MEEPP\r\nopSimpNac=")));
    // A documented text still reads: the comments add no key.
    TNFSe lida;
    EXPECT_TRUE(ler(ini, lida, p));
    // The headings [Parcelas01] and [Itens001] are in this text, but without content they must not
    // create entries.
    EXPECT_EQ(lida.CondicaoPagamento.Parcelas.Count(), 0);
    EXPECT_EQ(lida.Servico.ItemServico.Count(), 0);
}

TEST(FormaIniNFSe, ValueFormsAndTextsThatTravelWithTheProvidersLineBreak) {
    ProvedorTextosBase p;
    // The provider's settings are changed before the writing, since the writer takes the
    // line-break string from them.
    p.geral.QuebradeLinha = QStringLiteral(";");
    TNFSe n;
    // Holds the three kinds of break: CR LF, a lone CR and a lone LF. Each becomes one mark, so CR
    // LF must not turn into two.
    n.Servico.Discriminacao = QStringLiteral("A\r\nB\rC\nD");
    n.Servico.Valores.ValorServicos = 1234.5;
    n.Servico.Valores.Aliquota = 0.0001;
    n.Servico.PrestadoEmViasPublicas = true;
    n.Competencia = dh(2026, 1, 31, 23, 59, 58);
    QString ini = gerar(n, p);
    EXPECT_EQ(chave(ini, "Servico", "Discriminacao"), QStringLiteral("A;B;C;D"));
    // Decimal comma, no thousands separator and no padding zeros. The small rate that follows must
    // not slip into exponent notation or round to 0.
    EXPECT_EQ(chave(ini, "Valores", "ValorServicos"), QStringLiteral("1234,5"));
    EXPECT_EQ(chave(ini, "Valores", "Aliquota"), QStringLiteral("0,0001"));
    EXPECT_EQ(chave(ini, "Valores", "ValorIss"), QStringLiteral("0"));
    EXPECT_EQ(chave(ini, "Servico", "PrestadoEmViasPublicas"), QStringLiteral("1"));
    // Day before month and a 24-hour clock, with the seconds kept.
    EXPECT_EQ(chave(ini, "IdentificacaoRps", "Competencia"), QStringLiteral("31/01/2026 23:59:58"));
    // Dates not set are written empty, never as today.
    for (const char* k : {"Vencimento", "DataPagamento", "dhRecebimento", "DataEmissaoRPS"})
        EXPECT_EQ(chave(ini, "IdentificacaoRps", k), QString()) << k;
    n.CondicaoPagamento.QtdParcela = 1;
    ini = gerar(n, p, true);
    // The line ends on both sides require the key to be there with nothing after the equals sign,
    // so an unset date is neither left out nor replaced by today's.
    EXPECT_TRUE(ini.contains(QStringLiteral("\r\nDataCriacao=\r\n")));
}

TEST(FormaIniNFSe, TheTaxReformSectionsFollowTheirTriggers) {
    ProvedorTextosBase p;
    // The request sections have the same trigger in both forms; the sections of the issued note
    // depend on the form as well.
    for (const TtpXML forma : {TtpXML::txmlRPS, TtpXML::txmlNFSe}) {
        TNFSe n;
        n.tpXML = forma;
        EXPECT_FALSE(secoes(gerar(n, p)).contains("IBSCBSDPS"));
        // A name alone is content enough for the group's main section, but not for the recipient's
        // own.
        n.IBSCBS.dest.xNome = QStringLiteral("Destinatário sem documento");
        const QStringList s = secoes(gerar(n, p));
        EXPECT_TRUE(s.contains("IBSCBSDPS"));
        EXPECT_FALSE(s.contains("Destinatario")); // no CNPJ/CPF nor NIF
        // Compares two truth values: the section must be present for the issued form and absent
        // for the RPS.
        EXPECT_EQ(s.contains("IBSCBSNFSE"), forma != TtpXML::txmlRPS);
    }
}

TEST(FormaIniNFSe, ALineBreakInAValueAddsNoKeyAndNoSection) {
    ProvedorTextosBase p;
    TNFSe n;
    n.Prestador.IdentificacaoPrestador.CpfCnpj = QStringLiteral("12345678000195");
    // Shaped like a value, a new heading and a key. Written without escaping, it would open a
    // second Prestador section with another CNPJ.
    const QString forjado = QStringLiteral("x\r\n[Prestador]\r\nCNPJCPF=9");
    n.Tomador.IdentificacaoTomador.CpfCnpj = QStringLiteral("98765432000110");
    n.Tomador.RazaoSocial = forjado;
    // A backslash typed by the user has to be told apart from the writer's own escape, or the
    // reading would turn this text into a real line break.
    n.Servico.Descricao = QStringLiteral("\\x0D\\x0A[Valores]"); // an escape written by hand stays text
    const QString ini = gerar(n, p);
    EXPECT_EQ(secoes(ini).count(QStringLiteral("Prestador")), 1);
    TNFSe lida;
    ASSERT_TRUE(ler(ini, lida, p));
    // The value comes back with its breaks, so escaping loses nothing, and the provider's number
    // set above is still the one read.
    EXPECT_EQ(lida.Tomador.RazaoSocial, forjado);
    EXPECT_EQ(lida.Prestador.IdentificacaoPrestador.CpfCnpj, QStringLiteral("12345678000195"));
    EXPECT_EQ(lida.Servico.Descricao, n.Servico.Descricao);
}

// ---- reading

struct CasoLeitura {
    // Shown as the trace when the case fails.
    const char* nome;
    const char* ini;
    // Receives the provider as well as the note, because a reading can change the provider's
    // settings.
    std::function<void(const TNFSe&, const ProvedorTextosBase&)> verificar;
};

TEST(LeituraIniNFSe, DefaultsStopsAndTheReadersOwnKeys) {
    // Small texts, each showing one habit of the reader: a default, where a list ends, or which of
    // two keys counts. They separate lines with a bare line feed, while the writer uses CR LF, so
    // the reader has to take both.
    const std::vector<CasoLeitura> casos = {
        {"TipoXML rps in lower case is the RPS form",
         "[IdentificacaoNFSe]\nTipoXML=rps\n[IdentificacaoRps]\nNumero=7",
         [](const TNFSe& n, auto&) { EXPECT_EQ(n.IdentificacaoRps.Numero, QStringLiteral("7")); }},
        {"DataEmissao alone fills both dates", "[IdentificacaoRps]\nDataEmissao=05/03/2026 10:00:00",
         [](const TNFSe& n, auto&) {
             // One key fills two fields. 05/03/2026 is 5 March, day first.
             EXPECT_EQ(n.DataEmissao, dh(2026, 3, 5, 10));
             EXPECT_EQ(n.DataEmissaoRps, dh(2026, 3, 5, 10));
         }},
        {"a date with its offset keeps it", "[IdentificacaoRps]\nDataEmissaoRps=2026-03-05T10:00:00-03:00",
         [](const TNFSe& n, auto&) {
             // The offset is kept on the value and not converted to local time: 10:00 at -03:00 is
             // 13:00 UTC.
             EXPECT_EQ(n.DataEmissaoRps.offsetFromUtc(), -3 * 3600);
             EXPECT_EQ(n.DataEmissaoRps.toUTC(), QDateTime(QDate(2026, 3, 5), QTime(13, 0), Qt::UTC));
         }},
        {"no UF is no state", "[Prestador]\nRazaoSocial=P",
         [](const TNFSe& n, auto&) {
             EXPECT_EQ(n.Prestador.cUF, 0);
             EXPECT_EQ(n.Prestador.Endereco.UF, QString());
         }},
        {"a UF that is none gives 0", "[Prestador]\nUF=sp",
         [](const TNFSe& n, auto&) { EXPECT_EQ(n.Prestador.cUF, 0); }},
        {"the writer's keys of Prestador are read", "[Prestador]\nCNPJCPF=12345678000195\nRegimeEspTrib=4",
         [](const TNFSe& n, auto&) {
             // The names the writer uses are accepted when the reader's own names are absent.
             EXPECT_EQ(n.Prestador.IdentificacaoPrestador.CpfCnpj, QStringLiteral("12345678000195"));
             EXPECT_EQ(n.RegimeEspecialTributacao, TnfseRegimeEspecialTributacao(4));
         }},
        {"the reader's own keys win",
         "[Prestador]\nCNPJCPF=1\nCNPJ=2\nRegimeEspTrib=4\nRegime=5\n[Tomador]\n"
         "TipoPessoa=2\nTipo=5\n[Deducoes001]\nCNPJCPF=3\nCpfCnpjReferencia=4\n"
         "ValorDeduzir=1",
         [](const TNFSe& n, auto&) {
             // Both names of a field are present with different values, and the reader's own name
             // decides: CNPJ over CNPJCPF, Regime over RegimeEspTrib, Tipo over TipoPessoa,
             // CpfCnpjReferencia over CNPJCPF.
             EXPECT_EQ(n.Prestador.IdentificacaoPrestador.CpfCnpj, QStringLiteral("2"));
             EXPECT_EQ(n.RegimeEspecialTributacao, TnfseRegimeEspecialTributacao(5));
             EXPECT_EQ(n.Tomador.IdentificacaoTomador.Tipo, TTipoPessoa::tpPJforaPais);
             EXPECT_EQ(n.Servico.Deducao[0]->CpfCnpjReferencia, QStringLiteral("4"));
         }},
        {"Tomador's person type defaults to 1", "[Tomador]\nCNPJCPF=1",
         [](const TNFSe& n, auto&) {
             EXPECT_EQ(n.Tomador.IdentificacaoTomador.Tipo, TTipoPessoa::tpPFNaoIdentificada);
         }},
        {"Deducoes stop at an empty ValorDeduzir; Itens go on past an empty Descricao",
         "[Deducoes001]\nValorDeduzir=5\nTipoDeducao=3\n[Deducoes002]\nValorDeduzir=\n[Itens001]\nDescricao="
         "a\n"
         "[Itens002]\nDescricao=\n[Itens003]\nDescricao=FIM",
         [](const TNFSe& n, auto&) {
             // The lists end differently. The empty ValorDeduzir in Deducoes002 ends the
             // deductions at one, whereas Itens002 counts with an empty description and the marker
             // FIM in Itens003 ends the items at two.
             EXPECT_EQ(n.Servico.Deducao.Count(), 1);
             ASSERT_EQ(n.Servico.ItemServico.Count(), 2);
             // TipoDeducao=3 stands in the Deducoes001 section and is seen here through the first
             // item.
             EXPECT_EQ(n.Servico.ItemServico[0]->DadosDeducao.TipoDeducao, TTipoDeducao::tdPercentual);
         }},
        {"ValorTotalNotaFiscal from the values",
         "[Valores]\nValorServicos=100\nDescontoCondicionado=10\n"
         "DescontoIncondicionado=5",
         [](const TNFSe& n, auto&) { EXPECT_EQ(n.Servico.Valores.ValorTotalNotaFiscal, 85); }},
        {"decimals with a point or a comma", "[Valores]\nValorServicos=1.234,56\nValorIss=7.5",
         [](const TNFSe& n, auto&) {
             // When a comma is present it is the decimal mark and the point separates thousands; a
             // point alone, as in 7.5, is the decimal mark.
             EXPECT_DOUBLE_EQ(n.Servico.Valores.ValorServicos, 1234.56);
             EXPECT_DOUBLE_EQ(n.Servico.Valores.ValorIss, 7.5);
         }},
        {"tribFederal's base is the PIS/COFINS base",
         "[Valores]\nBaseCalculo=100\n[tribFederal]\nvBCPisCofins=80",
         [](const TNFSe& n, auto&) {
             // The two bases stay separate: the federal group's 80 must not replace the general
             // 100.
             EXPECT_EQ(n.Servico.Valores.BaseCalculo, 100);
             EXPECT_EQ(n.Servico.Valores.BaseCalculoPisCofins, 80);
         }},
        {"an instalment without a due date gets the reading's moment; an empty one none",
         "[Parcelas01]\nParcela=1\n[Parcelas02]\nParcela=2\nDataVencimento=\n[Parcelas03]\nParcela=FIM",
         [](const TNFSe& n, auto&) {
             // The third instalment holds FIM, which ends the list without becoming an entry.
             ASSERT_EQ(n.CondicaoPagamento.Parcelas.Count(), 2);
             // A missing key takes the moment of reading, so the test allows a minute between that
             // moment and this check.
             EXPECT_LE(n.CondicaoPagamento.Parcelas[0]->DataVencimento.secsTo(QDateTime::currentDateTime()),
                       60);
             // An empty key differs from a missing one: it says that there is no due date, and the
             // date stays invalid.
             EXPECT_FALSE(n.CondicaoPagamento.Parcelas[1]->DataVencimento.isValid());
         }},
        {"a blank place of service switches the provider's printing of it off",
         "[Servico]\nMunicipioPrestacaoServico= \nDiscriminacao=x",
         [](const TNFSe&, const ProvedorTextosBase& p) { EXPECT_FALSE(p.geral.ImprimirLocalPrestServ); }},
        {"two references, then none after a gap",
         "[IBSCBSDPS]\nfinNFSe=0\nindDest=0\n[gRefNFSe01]\nrefNFSe=a\n"
         "[gRefNFSe02]\nrefNFSe=\n[gRefNFSe04]\nrefNFSe=d",
         [](const TNFSe& n, auto&) { EXPECT_EQ(n.IBSCBS.gRefNFSe.Count(), 2); }},
        {"documents stop at one without key, numbers and supplier",
         "[IBSCBSDPS]\nfinNFSe=0\nindDest=0\n[Documentos0001]\ntipoChaveDFe=1\nchaveDFe=k\ntpReeRepRes=01\n"
         "[Documentos0002]\ntipoChaveDFe=1\n[Documentos0003]\ntipoChaveDFe=1\nnDoc=3\ntpReeRepRes=01",
         [](const TNFSe& n, auto&) { EXPECT_EQ(n.IBSCBS.valores.gReeRepRes.documentos.Count(), 1); }},
        {"gDif without gIBSCBS and TotgIBS without TotCIBS read nothing",
         "[IBSCBSDPS]\nfinNFSe=0\nindDest=0\n[gDif]\npDifUF=1\n[IBSCBSNFSE]\ncLocalidadeIncid=1\n[TotgIBS]\n"
         "vIBSTot=9",
         [](const TNFSe& n, auto&) {
             // The outer group's heading decides whether the inner one is looked at, so pDifUF=1
             // is passed over, while cLocalidadeIncid in the section before TotgIBS is still read.
             EXPECT_EQ(n.IBSCBS.valores.trib.gIBSCBS.gDif.pDifUF, 0);
             EXPECT_EQ(n.infNFSe.IBSCBS.cLocalidadeIncid, 1);
             EXPECT_EQ(n.infNFSe.IBSCBS.totCIBS.gIBS.vIBSTot, 0);
         }},
    };
    for (const CasoLeitura& c : casos) {
        SCOPED_TRACE(c.nome);
        // New for each case, because a reading may switch ImprimirLocalPrestServ off and the next
        // case must not inherit that. It starts as true so that the change can be seen.
        ProvedorTextosBase p;
        p.geral.ImprimirLocalPrestServ = true;
        TNFSe n;
        ASSERT_TRUE(ler(QString::fromUtf8(c.ini), n, p));
        c.verificar(n, p);
    }
}

TEST(LeituraIniNFSe, WithoutEitherEmissionDateTheNotesOwnStays) {
    ProvedorTextosBase p;
    TNFSe n;
    n.DataEmissao = dh(2025, 12, 1, 8);
    ASSERT_TRUE(ler(QStringLiteral("[IdentificacaoRps]\nNumero=1"), n, p));
    // The note keeps its own issue date, and the RPS date, which was not set, takes the same
    // value.
    EXPECT_EQ(n.DataEmissao, dh(2025, 12, 1, 8));
    EXPECT_EQ(n.DataEmissaoRps, dh(2025, 12, 1, 8));
}

TEST(LeituraIniNFSe, TheIssuedFormIsNotReadByTheBase) {
    ProvedorTextosBase p;
    TNFSe n;
    n.IdentificacaoRps.Numero = QStringLiteral("9");
    // The form is turned down by the return value, not by an exception, and the valid Numero=1 is
    // not applied.
    EXPECT_FALSE(
        ler(QStringLiteral("[IdentificacaoNFSe]\nTipoXML=NFSE\n[IdentificacaoRps]\nNumero=1"), n, p));
    EXPECT_EQ(n.IdentificacaoRps.Numero, QStringLiteral("9"));
}

TEST(LeituraIniNFSe, TheIssuedNotesSectionsThatTheRpsReadingTakes) {
    ProvedorTextosBase p;
    TNFSe emitida;
    talvex::nfse::teste::preencherRps(emitida);
    // Comes after preencherRps, which sets the RPS form.
    emitida.tpXML = TtpXML::txmlNFSe;
    emitida.MotivoCancelamento = QStringLiteral("Erro de digitação");
    emitida.NfseCancelamento.Pedido.IdentificacaoNfse.Numero = QStringLiteral("77");
    emitida.NfseCancelamento.Sucesso = true;
    emitida.NfseCancelamento.DataHora = dh(2026, 4, 1, 9);
    emitida.ValoresNfse.BaseCalculo = 90;
    emitida.ValoresNfse.ValorIss = 4.5;
    emitida.OrgaoGerador.Uf = QStringLiteral("RJ");
    emitida.OrgaoGerador.CodigoMunicipio = QStringLiteral("3304557");
    emitida.infNFSe.IBSCBS.cLocalidadeIncid = 3550308;
    emitida.infNFSe.IBSCBS.valores.uf.pIBSUF = 0.1;
    emitida.infNFSe.IBSCBS.totCIBS.vTotNF = 110;
    emitida.infNFSe.IBSCBS.totCIBS.gCBS.vCBS = 0.9;
    QString ini = gerar(emitida, p);
    // Only the marker of the form changes, so the base reader accepts the text while the issued
    // note's sections stay in it. If the marker were not found, ler would return false and the
    // test would stop there.
    ini.replace(QStringLiteral("TipoXML=NFSE"), QStringLiteral("TipoXML=RPS"));
    TNFSe n;
    ASSERT_TRUE(ler(ini, n, p));
    // These values were written from the issued note's own sections, so they show that the RPS
    // reading looks at those sections too.
    EXPECT_EQ(n.MotivoCancelamento, emitida.MotivoCancelamento);
    EXPECT_EQ(n.NfseCancelamento.Pedido.IdentificacaoNfse.Numero, QStringLiteral("77"));
    EXPECT_TRUE(n.NfseCancelamento.Sucesso);
    EXPECT_EQ(n.NfseCancelamento.DataHora, dh(2026, 4, 1, 9));
    EXPECT_EQ(n.ValoresNfse.BaseCalculo, 90);
    EXPECT_EQ(n.ValoresNfse.ValorIss, 4.5);
    EXPECT_EQ(n.OrgaoGerador.Uf, QStringLiteral("RJ"));
    EXPECT_EQ(n.infNFSe.IBSCBS.cLocalidadeIncid, 3550308);
    EXPECT_EQ(n.infNFSe.IBSCBS.valores.uf.pIBSUF, 0.1);
    EXPECT_EQ(n.infNFSe.IBSCBS.totCIBS.vTotNF, 110);
    EXPECT_EQ(n.infNFSe.IBSCBS.totCIBS.gCBS.vCBS, 0.9);
}

TEST(LeituraIniNFSe, RefusalsNameTheirPlaceAndLeaveTheNoteAsItWas) {
    // Removes the directory and the file in it when the test ends.
    QTemporaryDir dir;
    const QString arquivo = dir.filePath(QStringLiteral("nota.ini"));
    {
        // The inner block closes the file, and so writes its content out, before any case uses the
        // path.
        QFile f(arquivo);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // Valid INI content: a reader that opened the path would succeed, and the case that passes
        // the file's name would fail for lack of an error.
        f.write("[IdentificacaoRps]\nNumero=5\n");
    }
    struct Caso {
        const char* nome;
        QString ini;
        QStringList mensagem; // every part the message must hold
    };
    // In the first case good values stand before and after the bad one, to show that nothing is
    // applied piecemeal. 31/02/2026 has the right shape but is no day of the calendar. The case
    // with two bad values expects both keys in one message, so the reader must gather its
    // complaints before it throws.
    const std::vector<Caso> casos = {
        {"a number that is none",
         "[IdentificacaoRps]\nNumero=1\n[Valores]\nValorServicos=abc\n[Itens001]\nDescricao=x",
         {"[Valores]", "ValorServicos", "abc", "não é um número"}},
        {"an integer that is none",
         "[Quartos001]\nCodigoInternoQuarto=1a",
         {"[Quartos001]", "CodigoInternoQuarto", "inteiro"}},
        {"a date that is none",
         "[IdentificacaoRps]\nDataEmissaoRps=31/02/2026",
         {"[IdentificacaoRps]", "DataEmissaoRPS", "31/02/2026", "data"}},
        {"a Boolean that is none",
         "[Servico]\nMunicipioPrestacaoServico=\nPrestadoEmViasPublicas=sim",
         {"PrestadoEmViasPublicas"}},
        {"every bad value at once", "[Valores]\nValorIss=x\nAliquota=y", {"ValorIss", "Aliquota"}},
        {"IBSCBSDPS without finNFSe", "[IBSCBSDPS]\nindDest=0", {"Valor string inválido para TfinNFSe"}},
        {"a document without tpReeRepRes",
         "[IBSCBSDPS]\nfinNFSe=0\nindDest=0\n[Documentos0001]\ntipoChaveDFe=1\nnDoc=1",
         {"Valor string inválido para TtpReeRepRes: "}},
        {"an unknown CST", "[IBSCBSDPS]\nfinNFSe=0\nindDest=0\n[gIBSCBS]\nCST=999", {"TCSTIBSCBS", "999"}},
        {"text that is no INI", "Numero 5", {"String INI informada não é válida."}},
        {"the name of an existing file", arquivo, {"String INI informada não é válida."}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        ProvedorTextosBase p;
        p.geral.ImprimirLocalPrestServ = true;
        TNFSe n;
        // A known value to compare with afterwards, different from the numbers in the texts.
        n.IdentificacaoRps.Numero = QStringLiteral("original");
        try {
            ler(c.ini, n, p);
            // Reached when nothing was thrown. The failure is recorded without ending the test, so
            // the remaining cases still run.
            ADD_FAILURE() << "read without an error";
        } catch (const ERUVeException& e) {
            // Parts and not whole messages are compared, which leaves the wording around them free
            // to change.
            for (const QString& parte : c.mensagem)
                EXPECT_TRUE(e.Message().contains(parte))
                    << e.Message().toStdString() << " / " << parte.toStdString();
        }
        // In the first case Numero=1 was readable and came before the bad amount, and still must
        // not reach the note.
        EXPECT_EQ(n.IdentificacaoRps.Numero, QStringLiteral("original"));
        // The case with the bad Boolean also has an empty place of service, which would switch
        // this setting off in a reading that succeeds. After a refusal the provider must be
        // unchanged too.
        EXPECT_TRUE(p.geral.ImprimirLocalPrestServ);
        EXPECT_EQ(n.Servico.ItemServico.Count(), 0);
        EXPECT_EQ(n.Servico.Valores.ValorServicos, 0);
    }
}

} // namespace nfse_ini_teste
