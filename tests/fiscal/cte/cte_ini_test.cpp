// The CT-e INI form: what goes out as INI comes back in with nothing lost for every kind of document; the
// loader's syntax and value forms; the stop rule and presence tests of the sections; the loader of the
// document list; and texts made to break the reader.

#include "cte_xml_teste.h"
#include "fiscal/cte/cte_component.h"
#include "fiscal/cte/cte_conhecimentos.h"
#include "fiscal/cte/cte_ini.h"
#include "platform/base/convert_error.h"
#include "platform/base/text_utils.h"

#include <QDirIterator>
#include <QLocale>
#include <QRegularExpression>
#include <QSet>

using namespace cte_teste;

namespace cte_ini_teste {

// Both sides of a comparison are written with this, so the signature element never counts as a
// difference between them.
const auto semAssinatura = [](TCTeXmlWriter& w) {
    w.Opcoes().GerarTagAssinatura = TRUVeTagAssinatura::taNunca;
};

// Clearing lidoDeArquivo makes the writer build the XML from the model alone. With the flag left
// on, a document that came from a file would keep its read text and differ from one loaded from
// INI for reasons of form only. The call changes the document it is given, and writing also gives
// it its key.
QString xmlDe(TCTe& c) {
    c.lidoDeArquivo = false;
    return escrever(c, semAssinatura).xml;
}

// The reader takes the layout from its configuration, so a document of 2.00 or 3.00 must be read
// back with its own version and not with the 4.00 that lerIni assumes.
TVersaoCTe versaoDe(const TCTe& c) {
    bool ok = false;
    return DblToVersaoCTe(ok, c.infCTe->versao);
}

// Reads an INI text into `c` the way the component does for a document of `versao`.
void lerIni(TCTe& c, const QString& ini, TVersaoCTe versao = TVersaoCTe::ve400) {
    // The settings go in before LerIni, which uses them while reading: the version decides which
    // rail fields are taken, and both serve as defaults for what the text leaves out.
    TCTeIniReader r(c);
    r.VersaoDF = versao;
    r.Ambiente = TRUVeTipoAmbiente::taHomologacao;
    r.LerIni(ini);
}

// The first line where two texts differ, for a readable failure.
std::string diferenca(const QString& a, const QString& b) {
    // The XML comes with its elements side by side, so a break is put between a closing and an
    // opening bracket to get about one element per line. The texts are copied first because
    // replace works in place.
    const QStringList la =
        QString(a).replace(QLatin1String("><"), QLatin1String(">\n<")).split(QLatin1Char('\n'));
    const QStringList lb =
        QString(b).replace(QLatin1String("><"), QLatin1String(">\n<")).split(QLatin1Char('\n'));
    // value(i) gives an empty string past the end of a list, so a text with extra lines is
    // reported too: with 3 lines against 4, the pass with i = 3 shows the fourth line beside an
    // empty one.
    for (int i = 0; i < std::max(la.size(), lb.size()); ++i)
        if (la.value(i) != lb.value(i))
            return ("original: " + la.value(i) + "\nfrom INI: " + lb.value(i)).toStdString();
    return {};
}

// The document through the INI form: written, read into a fresh one, and both written as XML.
struct IdaEVolta {
    // antes is the XML of the document that went in, depois the XML of the one rebuilt from ini.
    QString ini, antes, depois;
};
// The INI is written before `mantidos` strips the original, and this order matters. The values the
// form has no key for are cleared only on the expected side, so if one of them did reach the INI,
// it would turn up in depois and the comparison would fail. Without `mantidos`, nothing is
// stripped and the two must match in full.
IdaEVolta idaEVolta(TCTe& original, const std::function<void(TCTe&)>& mantidos = {}) {
    IdaEVolta r;
    r.ini = TCTeIniWriter(original).GravarIni();
    TCTe lido;
    lerIni(lido, r.ini, versaoDe(original));
    if (mantidos)
        mantidos(original);
    r.antes = xmlDe(original);
    r.depois = xmlDe(lido);
    return r;
}

// What the form does not carry, as other programs write it: the issuer's IEST and the internal code of a
// railway have no key.
void semChavesDoFormulario(TCTe& c) {
    // It runs on documents of every modal, so it relies on the normal group and its rail branch
    // being present in the model even where they are not used. An empty ferroEnv list leaves the
    // loop with nothing to do.
    c.Emit->IEST.clear();
    for (int i = 0; i < c.infCTeNorm->ferrov->ferroEnv->Count(); ++i)
        c.infCTeNorm->ferrov->ferroEnv->Items(i)->cInt.clear();
}

// The round trip and the check of key names go through every row; the component test takes only
// the rows with a schema, as it validates the result.
struct GoldenIni {
    const char* arquivo;
    const char* esquema; // none for layout 2.00, whose package is not shipped
};
const GoldenIni goldensIni[] = {
    {"cte_rodo_v4.00.xml", "cte/PL_CTe_400/cte_v4.00.xsd"},
    {"cte_aereo_v4.00.xml", "cte/PL_CTe_400/cte_v4.00.xsd"},
    {"cte_aquav_v4.00.xml", "cte/PL_CTe_400/cte_v4.00.xsd"},
    {"cte_ferrov_v4.00.xml", "cte/PL_CTe_400/cte_v4.00.xsd"},
    {"cte_duto_v4.00.xml", "cte/PL_CTe_400/cte_v4.00.xsd"},
    {"cte_multimodal_v4.00.xml", "cte/PL_CTe_400/cte_v4.00.xsd"},
    {"cte_rodo_v3.00.xml", "cte/PL_CTe_300a_NT2022.001/cte_v3.00.xsd"},
    {"cte_aereo_v3.00.xml", "cte/PL_CTe_300a_NT2022.001/cte_v3.00.xsd"},
    {"cte_rodo_v2.00.xml", nullptr},
    {"cte_ferrov_v2.00.xml", nullptr},
    {"cte_substituto_v4.00.xml", "cte/PL_CTe_400/cte_v4.00.xsd"},
    {"cte_substituto_v3.00.xml", "cte/PL_CTe_300a_NT2022.001/cte_v3.00.xsd"},
    {"cteos_rodo_v4.00.xml", "cte/PL_CTe_400/cteOS_v4.00.xsd"},
    {"gtve_v4.00.xml", "cte/PL_CTe_400/GTVe_v4.00.xsd"},
    {"cte_simp_v4.00.xml", "cte/PL_CTe_400/cteSimp_v4.00.xsd"},
};

} // namespace cte_ini_teste

using namespace cte_ini_teste;

// Each document goes through the INI form and the XML of both ends is compared. The texts are
// compared inside EXPECT_TRUE, not with EXPECT_EQ, so that a failure prints the first differing
// line and the INI instead of two whole documents.
TEST(CTeIniIdaEVolta, EveryGoldenComesBackFromItsIniAsItWas) {
    for (const GoldenIni& g : goldensIni) {
        SCOPED_TRACE(g.arquivo);
        TCTe original;
        lerDocumento(original, lerArquivo(caminhoGolden(g.arquivo)));
        const IdaEVolta r = idaEVolta(original, semChavesDoFormulario);
        EXPECT_TRUE(r.antes == r.depois) << diferenca(r.antes, r.depois) << "\n" << r.ini.toStdString();
    }
    // The kinds without content: complement of a CT-e and of a CT-e OS, annulment, with the reform's groups.
    struct Montado {
        int modelo;
        double versao;
        TCTeTipoCTe tipo;
    };
    // These have no golden file and are built in memory. The model number names the trace, so the
    // two of model 57 are told apart only by the text of the failure.
    for (const Montado& m :
         {Montado{57, 4, TCTeTipoCTe::tcComplemento}, Montado{67, 4, TCTeTipoCTe::tcComplemento},
          Montado{57, 3, TCTeTipoCTe::tcAnulacao}}) {
        SCOPED_TRACE(m.modelo);
        TCTe original;
        preencher(original, m.modelo, m.versao, m.tipo);
        preencherIBSCBS(original, m.modelo == 67 ? TCSTIBSCBS::cst222 : TCSTIBSCBS::cst000);
        // Called for its side effect, the result being dropped: a document built in memory has no
        // key until its XML is written, and GravarIni refuses a document without a valid key.
        xmlDe(original);
        const IdaEVolta r = idaEVolta(original, semChavesDoFormulario);
        EXPECT_TRUE(r.antes == r.depois) << diferenca(r.antes, r.depois) << "\n" << r.ini.toStdString();
    }
}

namespace cte_ini_teste {

// Clears lidoDeArquivo so that the changes a case makes afterwards are written from the model and
// not weighed against the text as read. The pointer returned is the caller's own `c`; nothing is
// allocated.
TCTe* lerGolden(TCTe& c, const char* arquivo) {
    lerDocumento(c, lerArquivo(caminhoGolden(arquivo)));
    c.lidoDeArquivo = false;
    return &c;
}

// A change to a golden document that the INI form used to lose, and what to look at besides its XML.
struct Perda {
    // `base` is the golden the case starts from. `mudar` may be empty when that document already
    // holds what is looked at; `conferir` is called without a check, so every case must give one.
    const char* nome;
    const char* base;
    std::function<void(TCTe&)> mudar;
    std::function<void(const TCTe& original, const TCTe& lido)> conferir;
};

const QString Chave2 = QStringLiteral("35260411222333000181570010000001011876543210");

const Perda perdas[] = {
    {"date-times keep their time and offset",
     "cte_rodo_v4.00.xml",
     {},
     [](const TCTe& o, const TCTe& l) {
         EXPECT_EQ(l.ide->dhEmi, o.ide->dhEmi);
         // Equality of QDateTime compares instants, so 13:15 at UTC would pass the line above as
         // equal to 10:15 at -03:00. Asking for the clock time as well is what shows that the
         // offset came back.
         EXPECT_EQ(l.ide->dhEmi.time(), QTime(10, 15));
     }},
    {"toma4 keeps its taker code", "cte_rodo_v4.00.xml",
     [](TCTe& c) {
         c.ide->toma4->toma = TCTeTomador::tmOutros;
         // The name is needed for the case to work: the reader leaves out a [toma4] section whose
         // xNome is empty, and the taker code would then be lost with it.
         c.ide->toma4->xNome = QStringLiteral("TOMADOR EXTERNO");
         c.ide->toma4->CNPJCPF = QStringLiteral("60701190000104");
     },
     [](const TCTe&, const TCTe& l) { EXPECT_EQ(l.ide->toma4->toma, TCTeTomador::tmOutros); }},
    {"a foreign sender keeps its country", "cte_rodo_v4.00.xml",
     [](TCTe& c) {
         c.rem->enderReme->cPais = 1600;
         c.rem->enderReme->xPais = QStringLiteral("CHINA");
     },
     [](const TCTe&, const TCTe& l) { EXPECT_EQ(l.rem->enderReme->cPais, 1600); }},
    {"the delivery place", "cte_rodo_v4.00.xml",
     [](TCTe& c) {
         c.dest->locEnt->CNPJCPF = QStringLiteral("60701190000104");
         c.dest->locEnt->xNome = QStringLiteral("DEPOSITO");
         c.dest->locEnt->xLgr = QStringLiteral("RUA B");
         c.dest->locEnt->nro = QStringLiteral("1");
         c.dest->locEnt->xBairro = QStringLiteral("CENTRO");
         c.dest->locEnt->cMun = 3304557;
         c.dest->locEnt->xMun = QStringLiteral("RIO DE JANEIRO");
         c.dest->locEnt->UF = QStringLiteral("RJ");
     },
     [](const TCTe&, const TCTe& l) { EXPECT_EQ(l.dest->locEnt->cMun, 3304557); }},
    {"the delivery schedule with a period and an hour", "cte_rodo_v4.00.xml",
     [](TCTe& c) {
         TEntrega& e = *c.Compl->Entrega;
         // The kind of date is held twice, in the selector TipoData and in the tpPer of the chosen
         // group, and the two are set alike. The hour below follows the same pattern with TipoHora
         // and tpHor.
         e.TipoData = TCTeTipoDataPeriodo::tdNoPeriodo;
         e.noPeriodo->tpPer = TCTeTipoDataPeriodo::tdNoPeriodo;
         e.noPeriodo->dIni = QDateTime(QDate(2026, 4, 11), QTime(0, 0));
         e.noPeriodo->dFim = QDateTime(QDate(2026, 4, 12), QTime(0, 0));
         e.TipoHora = TCTeTipoHorarioIntervalo::thNoHorario;
         e.comHora->tpHor = TCTeTipoHorarioIntervalo::thNoHorario;
         // An hour without a date sits on 30 December 1899, day zero of the Delphi date-time. The
         // check on hProg compares the whole instant, so the loaded hour has to land on that same
         // day.
         e.comHora->hProg = QDateTime(QDate(1899, 12, 30), QTime(14, 5));
     },
     [](const TCTe& o, const TCTe& l) {
         EXPECT_EQ(l.Compl->Entrega->noPeriodo->dFim, o.Compl->Entrega->noPeriodo->dFim);
         EXPECT_EQ(l.Compl->Entrega->comHora->hProg, o.Compl->Entrega->comHora->hProg);
     }},
    {"the annulled key", "cte_rodo_v4.00.xml",
     [](TCTe& c) {
         c.infCteAnu->chCTe = Chave2;
         c.infCteAnu->dEmi = QDateTime(QDate(2026, 4, 9), QTime(8, 30), Qt::OffsetFromUTC, -3 * 3600);
     },
     [](const TCTe& o, const TCTe& l) {
         EXPECT_EQ(l.infCteAnu->chCTe, Chave2);
         EXPECT_EQ(l.infCteAnu->dEmi, o.infCteAnu->dEmi);
     }},
    {"the expected date of a paper invoice", "cte_rodo_v4.00.xml",
     [](TCTe& c) {
         // The layout lets infDoc hold either paper invoices or electronic ones, so the electronic
         // invoices of the golden are removed before a paper one is put in.
         c.infCTeNorm->infDoc->infNFe->Clear();
         TInfNFCollectionItem* nf = c.infCTeNorm->infDoc->infNF->New();
         // The model is the stop key of this list: an [infNF001] section without it ends the
         // reading, and the invoice would not come back at all.
         nf->modelo = TCTeModeloNF::moNF011AAvulsa;
         nf->serie = QStringLiteral("1");
         nf->nDoc = QStringLiteral("123");
         nf->dEmi = QDateTime(QDate(2026, 4, 1), QTime(0, 0));
         nf->vBC = Currency(10);
         nf->vProd = Currency(10);
         nf->vNF = Currency(10);
         nf->nCFOP = 5101;
         nf->dPrev = QDateTime(QDate(2026, 4, 20), QTime(0, 0));
     },
     [](const TCTe&, const TCTe& l) {
         // Guards Items(0) below. A failed ASSERT leaves only this lambda, so the caller still
         // goes on to compare the XML.
         ASSERT_EQ(l.infCTeNorm->infDoc->infNF->Count(), 1);
         EXPECT_EQ(l.infCTeNorm->infDoc->infNF->Items(0)->dPrev.date(), QDate(2026, 4, 20));
     }},
    {"ICMS of situation 41 in its group", "cte_rodo_v4.00.xml",
     [](TCTe& c) {
         TICMS& i = *c.imp->ICMS;
         // SituTrib picks the group and the CST inside gives the exact code. Situation 41 has no
         // group of its own: it shares ICMS45 with 40 and 51, so both values are needed to tell it
         // apart.
         i.SituTrib = TCSTIcms::cst41;
         i.ICMS45->CST = TCSTIcms::cst41;
     },
     [](const TCTe&, const TCTe& l) { EXPECT_EQ(l.imp->ICMS->SituTrib, TCSTIcms::cst41); }},
    {"ICMS of another state, written again", "cte_rodo_v4.00.xml",
     [](TCTe& c) {
         TICMS& i = *c.imp->ICMS;
         // The selector names the group for another state, while the code inside it is the
         // ordinary 90. The reader must not take it for the plain ICMS90 group, which is why the
         // check looks at SituTrib.
         i.SituTrib = TCSTIcms::cstICMSOutraUF;
         i.ICMSOutraUF->CST = TCSTIcms::cst90;
         i.ICMSOutraUF->vBCOutraUF = Currency(100);
         i.ICMSOutraUF->pICMSOutraUF = Currency(12);
         i.ICMSOutraUF->vICMSOutraUF = Currency(12);
     },
     [](const TCTe&, const TCTe& l) {
         EXPECT_EQ(l.imp->ICMS->SituTrib, TCSTIcms::cstICMSOutraUF);
         // Read back and written again, it is still there.
         TCTe segundo;
         // `l` can be written again because the test copies the key into it before calling this
         // check; otherwise GravarIni would throw.
         lerIni(segundo, TCTeIniWriter(l).GravarIni());
         EXPECT_EQ(segundo.imp->ICMS->ICMSOutraUF->vBCOutraUF, Currency(100));
     }},
    {"road vehicles, drivers, seals, toll vouchers and CIOT", "cte_rodo_v2.00.xml",
     [](TCTe& c) { c.infCTeNorm->rodo->CIOT = QStringLiteral("123456789012"); },
     [](const TCTe& o, const TCTe& l) {
         // Only the CIOT and the sizes of the lists are compared here, which gives a short failure
         // when a whole list is dropped. The contents are covered by the XML comparison that
         // follows.
         const TRodo& a = *o.infCTeNorm->rodo;
         const TRodo& b = *l.infCTeNorm->rodo;
         EXPECT_EQ(b.CIOT, a.CIOT);
         EXPECT_EQ(b.veic->Count(), a.veic->Count());
         EXPECT_EQ(b.moto->Count(), a.moto->Count());
         EXPECT_EQ(b.lacRodo->Count(), a.lacRodo->Count());
         EXPECT_EQ(b.valePed->Count(), a.valePed->Count());
         // Without this, a golden with empty lists would let the counts above pass as 0 against 0.
         EXPECT_GT(a.veic->Count() + a.moto->Count(), 0) << "the golden should carry vehicles and drivers";
     }},
    {"handling codes in two digits", "cte_aereo_v4.00.xml",
     [](TCTe& c) { c.infCTeNorm->aereo->natCarga->cinfManu->New()->nInfManu = TpInfManu::imPI967; },
     [](const TCTe&, const TCTe& l) {
         const TpInfManuCollection& m = *l.infCTeNorm->aereo->natCarga->cinfManu;
         // The golden brings two codes of its own, so the one added by the case is the third, at
         // index 2.
         ASSERT_EQ(m.Count(), 3);
         EXPECT_EQ(m.Items(2)->nInfManu, TpInfManu::imPI967);
     }},
    {"insurance of a CT-e OS", "cteos_rodo_v4.00.xml",
     [](TCTe& c) {
         TSegCollectionItem* s = c.infCTeNorm->seg->New();
         s->respSeg = TCTeRspSeg::rsEmitenteCTe;
         s->xSeg = QStringLiteral("SEGURADORA");
         s->nApol = QStringLiteral("AP-9");
     },
     [](const TCTe& o, const TCTe& l) { EXPECT_EQ(l.infCTeNorm->seg->Count(), o.infCTeNorm->seg->Count()); }},
    {"a BP-e reference of a CT-e OS, and a paper one after it", "cteos_rodo_v4.00.xml",
     [](TCTe& c) {
         // The first reference has only a BP-e key and the second only paper data. The reader must
         // accept either as a sign that the list goes on; if it looked for nDoc alone, it would
         // stop at the first section and count 0.
         c.infCTeNorm->infDocRef->Clear();
         c.infCTeNorm->infDocRef->New()->chBPe =
             QStringLiteral("35260411222333000181630010000000011000000014");
         TinfDocRefCollectionItem* p = c.infCTeNorm->infDocRef->New();
         p->nDoc = QStringLiteral("77");
         p->serie = QStringLiteral("1");
         p->dEmi = QDateTime(QDate(2026, 4, 1), QTime(0, 0));
         p->vDoc = Currency(5);
     },
     [](const TCTe&, const TCTe& l) { EXPECT_EQ(l.infCTeNorm->infDocRef->Count(), 2); }},
    {"a thousand electronic invoices, the last under four digits", "cte_rodo_v4.00.xml",
     [](TCTe& c) {
         // The list is filled up by repeating the key of the first invoice, so the golden must
         // carry at least one.
         TInfNFeCollection& l = *c.infCTeNorm->infDoc->infNFe;
         while (l.Count() < 1000)
             l.New()->chave = l.Items(0)->chave;
         // Index 999 is the thousandth invoice, whose number no longer fits three digits: its
         // transport unit goes under 1000 followed by 001. Writer and reader must build that name
         // alike, or the unit is lost while the count of invoices still matches.
         l.Items(999)->infUnidTransp->New()->idUnidTransp = QStringLiteral("ABC1D23");
     },
     [](const TCTe&, const TCTe& l) {
         const TInfNFeCollection& n = *l.infCTeNorm->infDoc->infNFe;
         ASSERT_EQ(n.Count(), 1000);
         EXPECT_EQ(n.Items(999)->infUnidTransp->Count(), 1);
     }},
    {"IBS/CBS of situation 410 without a base", "cte_rodo_v4.00.xml",
     [](TCTe& c) {
         c.imp->IBSCBS->CST = TCSTIBSCBS::cst410;
         c.imp->IBSCBS->cClassTrib = QStringLiteral("410001");
     },
     [](const TCTe&, const TCTe& l) { EXPECT_EQ(l.imp->IBSCBS->CST, TCSTIBSCBS::cst410); }},
};

} // namespace cte_ini_teste

// Each case is checked twice: `conferir` looks at the fields the case is about, then the XML of
// both documents shows a loss anywhere else. `conferir` comes first because writing XML touches
// the model, and it should see what the reader itself stored.
TEST(CTeIniIdaEVolta, WhatTheFormUsedToLoseComesBack) {
    for (const Perda& p : perdas) {
        SCOPED_TRACE(p.nome);
        TCTe original;
        lerGolden(original, p.base);
        if (p.mudar)
            p.mudar(original);
        const QString ini = TCTeIniWriter(original).GravarIni();
        TCTe lido;
        lerIni(lido, ini, versaoDe(original));
        lido.infCTe->Id = original.infCTe->Id; // as generating its XML gives it
        p.conferir(original, lido);
        // Done after the INI is written and read, so that only the expected side gives up the
        // values the form has no key for.
        semChavesDoFormulario(original);
        const QString antes = xmlDe(original), depois = xmlDe(lido);
        EXPECT_TRUE(antes == depois) << diferenca(antes, depois) << "\n" << ini.toStdString();
    }
}

namespace cte_ini_teste {

// A case of reading a text: what the document then holds, or the start of the error it raises.
struct Leitura {
    // A case has one of two outcomes. With `erro` set, the reading must throw and `conferir` is
    // not called, so it may be empty; without it, the reading must succeed and `conferir` is
    // required.
    const char* nome;
    QString texto;
    std::function<void(const TCTe&)> conferir;
    // Only the start of the message is compared, since the rest may depend on the run, such as the
    // path of a temporary file after "Arquivo: ".
    const char* erro = nullptr;
};

// A fresh document is used for each case, so nothing read by one is seen by the next.
void lerCasos(const std::vector<Leitura>& casos, TVersaoCTe versao = TVersaoCTe::ve400) {
    for (const Leitura& k : casos) {
        SCOPED_TRACE(k.nome);
        TCTe c;
        if (k.erro) {
            try {
                // Errors of conversion are expected through this catch as well as those of syntax.
                // An exception of another type is not caught here and fails the test.
                lerIni(c, k.texto, versao);
                ADD_FAILURE() << "read without error";
            } catch (const ERUVeException& e) {
                EXPECT_TRUE(e.Message().startsWith(QString::fromUtf8(k.erro))) << e.Message().toStdString();
            }
            continue;
        }
        // A failure here returns from the function, so the cases after it in the list are not run;
        // a failed EXPECT inside `conferir` does not stop them.
        ASSERT_NO_THROW(lerIni(c, k.texto, versao));
        k.conferir(c);
    }
}

} // namespace cte_ini_teste

// LerIni takes either the INI text itself or the name of a file. The cases fix where the line
// lies: text needs a header and a key, and what is not text is tried as a file name.
TEST(CTeIniLeitura, TextFileAndSyntax) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString arquivo = dir.filePath(QStringLiteral("cte.ini"));
    ASSERT_TRUE(gravarTexto(arquivo, QStringLiteral("[ide]\r\nnCT=77\r\n")));
    // This file is never created, so the reader has to treat the string as a file name and report
    // it as such, not as bad INI text.
    const QString ausente = dir.filePath(QStringLiteral("falta.ini"));
    const QString semIni = dir.filePath(QStringLiteral("nota.txt"));
    ASSERT_TRUE(gravarTexto(semIni, QStringLiteral("apenas um texto\n")));
    lerCasos({
        {"a header and a key are INI text", QStringLiteral("[ide]\nmod=67"),
         [](const TCTe& c) { EXPECT_EQ(c.ide->modelo, 67); }},
        {"a header alone is neither text nor file",
         QStringLiteral("[ide]"),
         {},
         "String INI informada não é válida."},
        {"a missing file is named", ausente, {}, "Arquivo: "},
        {"a file that holds no INI text", semIni, {}, "String INI informada não é válida."},
        {"a folder is no INI file", dir.path(), {}, "String INI informada não é válida."},
        {"a file holding INI text", arquivo, [](const TCTe& c) { EXPECT_EQ(c.ide->nCT, 77); }},
        {"a text that kept its byte-order mark", QStringLiteral("\uFEFF[ide]\r\nnCT=77\r\n"),
         [](const TCTe& c) { EXPECT_EQ(c.ide->nCT, 77); }},
        {"a repeated section is ignored with its keys",
         QStringLiteral("[emit]\nxNome=A\n[rem]\nxNome=R\n[emit]\nxNome=B\nIE=9"),
         [](const TCTe& c) {
             // The first [emit] wins as a whole. The IE of the second is dropped even though the
             // first has none, so repeated sections are not merged.
             EXPECT_EQ(c.Emit->xNome, QStringLiteral("A"));
             EXPECT_TRUE(c.Emit->IE.isEmpty());
         }},
        {"names in any case, blanks around the mark", QStringLiteral("[EMIT]\n  XNOME  =  Fulano de Tal  \n"),
         [](const TCTe& c) { EXPECT_EQ(c.Emit->xNome, QStringLiteral("Fulano de Tal")); }},
        {"comments and lines before the first header", QStringLiteral("nCT=5\n;[ide]\n[ide]\n;nCT=6\nnCT=7"),
         [](const TCTe& c) { EXPECT_EQ(c.ide->nCT, 7); }},
        {"an escaped line break stays inside its value",
         QStringLiteral("[emit]\nxNome=A\\x0D\\x0A[rem]\\x0D\\x0AxNome=forjado\n"),
         [](const TCTe& c) {
             // The escapes are decoded after the text is split into lines. A "[rem]" that follows
             // an escaped break is therefore part of the name of the issuer and opens no section,
             // which the empty name of the sender confirms.
             EXPECT_EQ(c.Emit->xNome, QStringLiteral("A\r\n[rem]\r\nxNome=forjado"));
             EXPECT_TRUE(c.rem->xNome.isEmpty());
         }},
        {"escapes are Windows-1252 characters",
         QStringLiteral("[emit]\nxNome=Jos\\xE9 \\x80 \\x9C\nxFant=Jos\u00e9"),
         [](const TCTe& c) {
             // The codes 80 and 9C are what tell the tables apart: in Windows-1252 they are the
             // euro sign and the oe ligature, in Latin-1 they are control characters. E9 is the
             // same letter in both.
             EXPECT_EQ(c.Emit->xNome, QStringLiteral("Jos\u00e9 \u20ac \u0153"));
             EXPECT_EQ(c.Emit->xFant, QStringLiteral("Jos\u00e9"));
         }},
    });
}

// The reader is used directly because lerIni does not set tpEmis.
TEST(CTeIniLeitura, EmptyTextGivesTheDefaultsOfTheReader) {
    TCTe c;
    TCTeIniReader r(c);
    r.VersaoDF = TVersaoCTe::ve300;
    r.Ambiente = TRUVeTipoAmbiente::taProducao;
    r.tpEmis = 5;
    // As little as the reader accepts: a header alone is refused, so one key is needed, and the
    // state of the issuer is chosen because a default is derived from it.
    r.LerIni(QStringLiteral("[emit]\nUF=SP"));
    EXPECT_EQ(c.infCTe->versao, 3.0);
    EXPECT_EQ(c.ide->modelo, 57);
    EXPECT_EQ(c.ide->serie, 1);
    EXPECT_EQ(c.ide->tpCTe, TCTeTipoCTe::tcNormal);
    EXPECT_EQ(c.ide->modal, TModal::mdRodoviario);
    EXPECT_EQ(c.ide->verProc, QStringLiteral("RUVeCTe"));
    EXPECT_EQ(c.ide->tpImp, talvex::dfe::TRUVeTipoImpressao::tiRetrato);
    EXPECT_EQ(c.ide->tpEmis, TRUVeTipoEmissao::teFSDA);
    EXPECT_EQ(c.ide->tpAmb, TRUVeTipoAmbiente::taProducao);
    EXPECT_EQ(c.ide->cUF, 35) << "the issuer's state";
    TCTe comUF;
    // A cUF in the text takes precedence: 31 stays, although the issuer is in SP, whose code is
    // 35.
    lerIni(comUF, QStringLiteral("[ide]\ncUF=31\n[emit]\nUF=SP"));
    EXPECT_EQ(comUF.ide->cUF, 31);
}

TEST(CTeIniLeitura, NumbersAndDatesWhateverTheLocale) {
    const auto valor = [](const char* v) {
        return QStringLiteral("[vPrest]\nvTPrest=%1").arg(QString::fromUtf8(v));
    };
    const auto data = [](const char* v) {
        return QStringLiteral("[ide]\ndhEmi=%1").arg(QString::fromUtf8(v));
    };
    const auto vTPrest = [](double esperado) {
        return [esperado](const TCTe& c) { EXPECT_EQ(c.vPrest->vTPrest, Currency(esperado)); };
    };
    // A default-constructed QLocale holds the current default. It is kept and put back at the end
    // because the default belongs to the whole process and would carry over into the tests run
    // afterwards.
    const QLocale antes;
    for (const char* local : {"pt_BR", "C"}) {
        SCOPED_TRACE(local);
        QLocale::setDefault(QLocale(QString::fromLatin1(local)));
        // The same results are expected under a locale with a decimal comma and one with a decimal
        // point. Both 1.234,56 and 1,234.56 must give 1234.56, so the later mark is the decimal
        // one. A date of 0 means no date, while 31/02/2024 is an error and is not rolled over into
        // March.
        lerCasos({
            {"grouped with dots", valor("1.234,56"), vTPrest(1234.56)},
            {"grouped with commas", valor("1,234.56"), vTPrest(1234.56)},
            {"a decimal comma", valor("12,5"), vTPrest(12.5)},
            {"zero", valor("0"), vTPrest(0)},
            {"a date and time", data("25/03/2024 14:05:00"),
             [](const TCTe& c) { EXPECT_EQ(c.ide->dhEmi, QDateTime(QDate(2024, 3, 25), QTime(14, 5))); }},
            {"no date", data("0"), [](const TCTe& c) { EXPECT_FALSE(c.ide->dhEmi.isValid()); }},
            {"a date that is none", data("31/02/2024"), {}, "Valor inválido no INI"},
            {"a number that is none", valor("doze"), {}, "Valor inválido no INI"},
            {"a whole number that is none", QStringLiteral("[ide]\nnCT=12a"), {}, "Valor inválido no INI"},
        });
        TCTe c;
        lerGolden(c, "cte_rodo_v4.00.xml");
        c.vPrest->vTPrest = Currency(1234.5);
        const QString ini = TCTeIniWriter(c).GravarIni();
        // Numbers go out with a decimal comma, no grouping and no padding zeros, 1234.5 becoming
        // 1234,5, and this also holds under the C locale.
        EXPECT_TRUE(ini.contains(QStringLiteral("vTPrest=1234,5\r\n"))) << ini.toStdString();
        EXPECT_TRUE(ini.contains(QStringLiteral("dhEmi=10/04/2026 10:15:00-03:00\r\n")));
    }
    QLocale::setDefault(antes);
}

// A numbered list goes on while the next section exists and has its stop key. It ends at a missing
// number, at an empty or absent key, or at the value FIM in capitals. Groups that are not lists
// have a key of their own that must be filled, or nothing in them is read.
TEST(CTeIniLeitura, ListsEndAtTheirStopKeyAndGroupsNeedTheirKey) {
    // The start of the CT-e OS case. TAF is filled because an OS road section without TAF or
    // registration is skipped together with its vehicles.
    const QString os = QStringLiteral("[ide]\nmod=67\n[RodoOS]\nTAF=123456789012\n");
    lerCasos({
        {"a gap ends a list", QStringLiteral("[PASS001]\nxPass=A\n[PASS003]\nxPass=C"),
         [](const TCTe& c) { EXPECT_EQ(c.Compl->fluxo->pass->Count(), 1); }},
        {"FIM ends a list", QStringLiteral("[PASS001]\nxPass=FIM"),
         [](const TCTe& c) { EXPECT_EQ(c.Compl->fluxo->pass->Count(), 0); }},
        {"fim is a value", QStringLiteral("[PASS001]\nxPass=fim"),
         [](const TCTe& c) {
             ASSERT_EQ(c.Compl->fluxo->pass->Count(), 1);
             EXPECT_EQ(c.Compl->fluxo->pass->Items(0)->xPass, QStringLiteral("fim"));
         }},
        {"both spellings of the observation's field",
         QStringLiteral("[ObsCont001]\nxCampo=A\nxTexto=T\n[ObsCont002]\nCampo=B\nxCampo=X\nTexto=U"),
         [](const TCTe& c) {
             ASSERT_EQ(c.Compl->ObsCont->Count(), 2);
             EXPECT_EQ(c.Compl->ObsCont->Items(0)->xTexto, QStringLiteral("T"));
             // When a section has both spellings, Campo wins over xCampo: B is kept and X is
             // ignored.
             EXPECT_EQ(c.Compl->ObsCont->Items(1)->xCampo, QStringLiteral("B"));
             EXPECT_EQ(c.Compl->ObsCont->Items(1)->xTexto, QStringLiteral("U"));
         }},
        {"toma4 without a name is not read", QStringLiteral("[toma4]\nCNPJCPF=60701190000104\nxNome="),
         [](const TCTe& c) { EXPECT_TRUE(c.ide->toma4->CNPJCPF.isEmpty()); }},
        {"a road modal without RNTRC is not read",
         QStringLiteral("[Rodo]\nRNTRC=\n[occ001]\nnOcc=5\n[moto001]\nxNome=M"),
         [](const TCTe& c) {
             // The empty RNTRC shuts out the whole modal: the sections occ001 and moto001 are not
             // read either, although each is complete in itself.
             EXPECT_EQ(c.infCTeNorm->rodo->occ->Count(), 0);
             EXPECT_EQ(c.infCTeNorm->rodo->moto->Count(), 0);
         }},
        {"a vehicle's owner from its own section",
         QStringLiteral("[Rodo]\nRNTRC=12345678\n[veic001]\nRENAVAM=1\nUF=SP\nCNPJ=1\n"
                        "[veic002]\nRENAVAM=2\nUF=RJ\n[prop002]\nCNPJ=2\nPropUF=MG"),
         [](const TCTe& c) {
             const TVeicCollection& v = *c.infCTeNorm->rodo->veic;
             ASSERT_EQ(v.Count(), 2);
             // Where no state is given for the owner, the one of the vehicle is taken, here SP.
             // For the second vehicle the section prop002 states MG, which is kept over the RJ of
             // the vehicle.
             EXPECT_EQ(v.Items(0)->Prop->UF, QStringLiteral("SP"));
             EXPECT_EQ(v.Items(1)->Prop->CNPJCPF, QStringLiteral("2"));
             EXPECT_EQ(v.Items(1)->Prop->UF, QStringLiteral("MG"));
         }},
        {"an air modal without CL is not read", QStringLiteral("[aereo]\nnMinu=5\nCL="),
         [](const TCTe& c) { EXPECT_EQ(c.infCTeNorm->aereo->nMinu, 0); }},
        {"handling codes in the full set",
         QStringLiteral("[aereo]\nCL=G\ncInfManu001=01\ncInfManu002=99\ncInfManu003=\ncInfManu004=02"),
         [](const TCTe& c) {
             const TpInfManuCollection& m = *c.infCTeNorm->aereo->natCarga->cinfManu;
             // The empty cInfManu003 ends the list, so 004 is never reached and two codes remain,
             // 01 and 99.
             ASSERT_EQ(m.Count(), 2);
             EXPECT_EQ(m.Items(1)->nInfManu, TpInfManu::imOUTRO);
         }},
        {"an invoice without its model ends the list", QStringLiteral("[infNF001]\nnDoc=1\nvNF=10"),
         [](const TCTe& c) { EXPECT_EQ(c.infCTeNorm->infDoc->infNF->Count(), 0); }},
        {"an invoice model outside the set",
         QStringLiteral("[infNF001]\nmod=05"),
         {},
         "Valor string inválido para TCTeModeloNF: 05"},
        {"a pipeline class outside the set",
         QStringLiteral("[ide]\nmodal=05\n[duto]\ndIni=01/04/2026\nclassDuto=4"),
         {},
         "Valor string inválido para TclassDuto: 4"},
        {"an IBS/CBS situation outside the set",
         QStringLiteral("[IBSCBS]\nCST=999"),
         {},
         "Valor string inválido para TCSTIBSCBS: 999"},
        {"units shared by a document's number",
         QStringLiteral(
             "[infNF001]\nmod=01\n[infNFe001]\nchave=1\n[infUnidTransp001001]\nidUnidTransp=ABC1234\n"
             "[lacUnidTransp001001001]\nnLacre=L1\n[infUnidCarga001001001]\nidUnidCarga=C1\n["
             "infUnidCarga001001]\nidUnidCarga=D1"),
         [](const TCTe& c) {
             const TInfDoc& d = *c.infCTeNorm->infDoc;
             // Units are numbered by the position of their document in its list, whatever the
             // list. infNF001 and infNFe001 are both number 001, so the one section
             // infUnidTransp001001 is read into each of them.
             ASSERT_EQ(d.infNFe->Items(0)->infUnidTransp->Count(), 1);
             const TinfUnidTranspCollectionItem& u = *d.infNF->Items(0)->infUnidTransp->Items(0);
             EXPECT_EQ(u.lacUnidTransp->Count(), 1);
             // The count of number groups gives the level: infUnidCarga001001001 is document,
             // transport unit, cargo unit, while infUnidCarga001001 hangs directly from the
             // document. Mixing the two would swap C1 and D1.
             EXPECT_EQ(u.infUnidCarga->Items(0)->idUnidCarga, QStringLiteral("C1"));
             EXPECT_EQ(d.infNF->Items(0)->infUnidCarga->Items(0)->idUnidCarga, QStringLiteral("D1"));
         }},
        {"an emitter under its older section name",
         QStringLiteral("[DocAnt001]\nxNome=E\n[idDocAntEle001001]\nchCTe=K"),
         [](const TCTe& c) {
             const TEmiDocAntCollection& e = *c.infCTeNorm->docAnt->emiDocAnt;
             ASSERT_EQ(e.Count(), 1);
             // The text has no section for the idDocAnt level. The reader makes one entry for it
             // to hold the electronic document numbered 001001.
             ASSERT_EQ(e.Items(0)->idDocAnt->Count(), 1);
             EXPECT_EQ(e.Items(0)->idDocAnt->Items(0)->idDocAntEle->Count(), 1);
         }},
        {"the OS vehicle is the last one",
         os + QStringLiteral("[veic001]\nplaca=AAA1111\n[veic002]\nplaca=BBB2222\nUF=RJ\n[infFretamento]"
                             "\ntpFretamento=2"),
         [](const TCTe& c) {
             // The OS modal holds one vehicle, so each numbered section overwrites the one before
             // it and veic002 is what remains. Its state also serves for the owner.
             EXPECT_EQ(c.infCTeNorm->rodoOS->veic->placa, QStringLiteral("BBB2222"));
             EXPECT_EQ(c.infCTeNorm->rodoOS->veic->prop->UF, QStringLiteral("RJ"));
             EXPECT_EQ(c.infCTeNorm->rodoOS->infFretamento->tpFretamento, TtpFretamento::tpContinuo);
         }},
        {"an OS road without TAF nor registration",
         QStringLiteral("[ide]\nmod=67\n[RodoOS]\nTAF=\n[veic001]\nplaca=AAA1111"),
         [](const TCTe& c) { EXPECT_TRUE(c.infCTeNorm->rodoOS->veic->placa.isEmpty()); }},
        {"BP-e and paper references",
         QStringLiteral("[ide]\nmod=67\n[infDocRef001]\nchBPe=K1\n[infDocRef002]\nnDoc=9\nvDoc=2\n["
                        "infDocRef003]\nnDoc=FIM"),
         [](const TCTe& c) {
             const TinfDocRefCollection& r = *c.infCTeNorm->infDocRef;
             // The first section goes on by its chBPe, the second by its nDoc, and the FIM in the
             // third closes the list without adding an entry.
             ASSERT_EQ(r.Count(), 2);
             EXPECT_EQ(r.Items(0)->chBPe, QStringLiteral("K1"));
             EXPECT_EQ(r.Items(1)->vDoc, Currency(2));
         }},
        {"legs of a simplified CT-e with their components",
         QStringLiteral("[ide]\ntpCTe=5\n[det001]\ncMunIni=3550308\n[Comp001001]\nxNome=A\n[Comp001002]"
                        "\nxNome=B\n[Comp001]\nxNome=C\n"
                        "[infNFe001001]\nchNFe=K\n"),
         [](const TCTe& c) {
             ASSERT_EQ(c.det->Count(), 1);
             // Comp001001 and Comp001002 belong to leg 001. The section Comp001 is the form used
             // for the components of the whole service, and in a simplified CT-e it is not read
             // into vPrest.
             EXPECT_EQ(c.det->Items(0)->Comp->Count(), 2);
             EXPECT_EQ(c.vPrest->Comp->Count(), 0);
             EXPECT_EQ(c.det->Items(0)->infNFe->Items(0)->chave, QStringLiteral("K"));
         }},
        {"a cash kind without value ends the list",
         QStringLiteral("[ide]\nmod=64\n[infEspecie001]\ntpEspecie=2"),
         [](const TCTe& c) { EXPECT_EQ(c.detGTV->infEspecie->Count(), 0); }},
        {"the taxes: ICMS sections, simple national and the interstate share",
         QStringLiteral("[ICMS]\nvTotTrib=12,50\n[ICMS00]\nCST=00\nvBC=1\n[ICMS90]\nCST=90\n[ICMS20]\nCST="
                        "\npICMS=7\n[ICMSUFFim]\nvICMSUFIni=5"),
         [](const TCTe& c) {
             EXPECT_EQ(c.imp->vTotTrib, Currency(12.5));
             EXPECT_EQ(c.imp->ICMS->ICMS00->vBC, Currency(1));
             // More than one ICMS section may be read: the base of ICMS00 is stored, yet the
             // situation ends as 90. ICMS20 has an empty CST and is skipped, so its pICMS stays 0
             // and not 7.
             EXPECT_EQ(c.imp->ICMS->SituTrib, TCSTIcms::cst90);
             EXPECT_EQ(c.imp->ICMS->ICMS20->pICMS, Currency(0));
             EXPECT_EQ(c.imp->ICMSUFFim->vICMSUFIni, Currency(5));
         }},
        {"a protocol without its status", QStringLiteral("[procCTe]\nnProt=1"),
         [](const TCTe& c) {
             EXPECT_EQ(c.procCTe->nProt, QStringLiteral("1"));
             EXPECT_EQ(c.procCTe->cStat, 0);
         }},
    });
}

// One text is read under two layouts. The wagons and the train belong to the 2.00 form, the key of
// the railway of origin to the later one, and what the configured layout does not have is skipped
// without an error.
TEST(CTeIniLeitura, RailFormFollowsTheConfiguredLayout) {
    const QString ini = QStringLiteral("[ide]\nmodal=04\n[ferrov]\ntpTraf=1\nidTrem=T1\nchCTeFerroOrigem="
                                       "K\nvFrete=5\n[detVag001]\nnVag=12\n");
    TCTe v3, v2;
    lerIni(v3, ini, TVersaoCTe::ve300);
    lerIni(v2, ini, TVersaoCTe::ve200);
    EXPECT_EQ(v3.infCTeNorm->ferrov->detVag->Count(), 0);
    EXPECT_TRUE(v3.infCTeNorm->ferrov->idTrem.isEmpty());
    EXPECT_EQ(v3.infCTeNorm->ferrov->trafMut->chCTeFerroOrigem, QStringLiteral("K"));
    EXPECT_EQ(v2.infCTeNorm->ferrov->detVag->Count(), 1);
    EXPECT_EQ(v2.infCTeNorm->ferrov->idTrem, QStringLiteral("T1"));
    EXPECT_TRUE(v2.infCTeNorm->ferrov->trafMut->chCTeFerroOrigem.isEmpty());
    TCTe ruim;
    // Read as 2.00 because under 3.00 the wagon sections are not read at all and the bad number
    // would go unnoticed. A wagon number must be whole, so 1,5 is refused.
    EXPECT_THROW(lerIni(ruim, ini + QStringLiteral("[detVag002]\nnVag=1,5"), TVersaoCTe::ve200),
                 EConvertError);
}

TEST(CTeIniEscrita, RefusesADocumentWithoutItsKey) {
    // One key too short, with 43 digits; one of 44 with a wrong check digit; and none at all. For
    // the second, the weighted sum of the first 43 digits is 582, which leaves 10 when divided by
    // 11, so the check digit has to be 11 - 10 = 1 and not 2.
    for (const char* id : {"CTe3526041122233300018157001000000100187654321",
                           "CTe35260411222333000181570010000001001876543212", ""}) {
        SCOPED_TRACE(id);
        TCTe c;
        c.infCTe->Id = QString::fromLatin1(id);
        try {
            (void)TCTeIniWriter(c).GravarIni();
            ADD_FAILURE() << "written";
        } catch (const ERUVeCTeException& e) {
            EXPECT_EQ(e.Message(), QStringLiteral("CTe Inconsistente para gerar INI. Chave Inválida."));
        }
    }
}

TEST(CTeIniEscrita, LinesEndInCrLfWithoutBlankLinesAndControlCharactersEscaped) {
    TCTe c;
    lerGolden(c, "cte_rodo_v4.00.xml");
    // The value holds a line break, a tab and the four characters \x41. The last are the delicate
    // part: if the backslash were written as it is, the reader would decode them into the letter
    // A.
    c.Compl->xObs = QStringLiteral("linha 1\nlinha 2\t\\x41");
    const QString ini = TCTeIniWriter(c).GravarIni();
    EXPECT_TRUE(ini.endsWith(QStringLiteral("\r\n")));
    EXPECT_FALSE(ini.contains(QStringLiteral("\r\n\r\n")));
    // Equal counts mean that no line feed stands without its carriage return, so the break inside
    // xObs went out escaped and not raw.
    EXPECT_EQ(ini.count(QLatin1Char('\n')), ini.count(QStringLiteral("\r\n")));
    TCTe lido;
    lerIni(lido, ini);
    EXPECT_EQ(lido.Compl->xObs, c.Compl->xObs);
}

// Takes each kind through the component as a program would: load the INI, check the model and the
// key, write the INI again, then sign the XML and validate it against the schema of its kind.
TEST(CTeIniComponente, EachKindLoadsSetsTheModelAndGivesValidXml) {
    struct Caso {
        const char* nome;
        std::function<void(TCTe&)> montar;
        const char* esquema;
        TModeloCTe modelo;
    };
    // Only the pointer to the name is captured, which is enough because the names are string
    // literals and outlive the cases.
    const auto golden = [](const char* a) { return [a](TCTe& c) { lerGolden(c, a); }; };
    const auto montado = [](int modelo, double versao, TCTeTipoCTe tipo) {
        return [=](TCTe& c) {
            preencher(c, modelo, versao, tipo);
            c.ide->tpAmb = TRUVeTipoAmbiente::taHomologacao;
            escrever(c, semAssinatura); // gives the key
        };
    };
    std::vector<Caso> casos;
    // Rows without a schema are left out, since there is nothing to validate against. The expected
    // model is worked out from the file name: it starts with cteos or gtve, or contains simp, and
    // is a plain CT-e otherwise. A new golden has to follow this naming.
    for (const GoldenIni& g : goldensIni)
        if (g.esquema)
            casos.push_back(
                {g.arquivo, golden(g.arquivo), g.esquema,
                 QString::fromLatin1(g.arquivo).startsWith(QLatin1String("cteos"))  ? TModeloCTe::moCTeOS
                 : QString::fromLatin1(g.arquivo).startsWith(QLatin1String("gtve")) ? TModeloCTe::moGTVe
                 : QString::fromLatin1(g.arquivo).contains(QLatin1String("simp"))   ? TModeloCTe::moCTeSimp
                                                                                    : TModeloCTe::moCTe});
    casos.push_back({"complement CT-e 4.00", montado(57, 4, TCTeTipoCTe::tcComplemento),
                     "cte/PL_CTe_400/cte_v4.00.xsd", TModeloCTe::moCTe});
    casos.push_back({"complement CT-e OS 4.00", montado(67, 4, TCTeTipoCTe::tcComplemento),
                     "cte/PL_CTe_400/cteOS_v4.00.xsd", TModeloCTe::moCTeOS});
    casos.push_back({"annulment CT-e 3.00", montado(57, 3, TCTeTipoCTe::tcAnulacao),
                     "cte/PL_CTe_300a_NT2022.001/cte_v3.00.xsd", TModeloCTe::moCTe});
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nome);
        TCTe original;
        k.montar(original);
        const QString ini = TCTeIniWriter(original).GravarIni();

        TRUVeCTe componente;
        componente.Configuracoes().Geral().VersaoDF = versaoDe(original);
        // The component starts with a model other than the expected one, GTV-e for a CT-e and CT-e
        // for the rest, so that the check after loading can pass only if LoadFromIni sets it.
        componente.Configuracoes().Geral().SetModeloDF(k.modelo == TModeloCTe::moCTe ? TModeloCTe::moGTVe
                                                                                     : TModeloCTe::moCTe);
        componente.Configuracoes().WebServices().Ambiente = TRUVeTipoAmbiente::taHomologacao;
        ASSERT_TRUE(componente.Conhecimentos().LoadFromIni(ini));
        EXPECT_EQ(componente.Configuracoes().Geral().ModeloDF(), k.modelo);
        Conhecimento& d = *componente.Conhecimentos().Items(0);
        // NumID is the key without its prefix, so the digits of the Id are compared and not the Id
        // itself.
        EXPECT_EQ(d.NumID(), talvex::text::onlyDigits(original.infCTe->Id));
        const QString deNovo = componente.Conhecimentos().GerarIni();
        // INI is compared with INI, so nothing has to be cleared first: the values the form does
        // not carry are missing from both texts.
        EXPECT_TRUE(deNovo == ini) << "written again, the same text\n" << diferenca(ini, deNovo);

        const QString arquivo = dir.filePath(QStringLiteral("cte.xml")),
                      assinado = dir.filePath(QStringLiteral("assinado.xml"));
        // The loaded document as the authority receives it: with the signature's place, signed.
        const QString xml = escrever(d.CTe(), [](TCTeXmlWriter& w) {
                                w.Opcoes().GerarTagAssinatura = TRUVeTagAssinatura::taSempre;
                            }).xml;
        ASSERT_TRUE(gravarTexto(arquivo, xml));
        QString saida;
        ASSERT_TRUE(assinarArquivo(arquivo, assinado, &saida)) << saida.toStdString();
        // The signed file is the one validated because the schema requires the signature; the
        // unsigned XML would be refused for lacking it.
        EXPECT_TRUE(validoContra(QString::fromLatin1(k.esquema), assinado, &saida)) << saida.toStdString();
    }
}

// An empty list gives an empty text and no error. A load that fails, whether on a bad value
// halfway through or on text that is no INI, must leave the count at 0 so that no half-filled
// document stays in the list.
TEST(CTeIniComponente, ATextThatFailsLeavesNoEntry) {
    TRUVeCTe componente;
    EXPECT_EQ(componente.Conhecimentos().GerarIni(), QString());
    EXPECT_THROW(componente.Conhecimentos().LoadFromIni(QStringLiteral("[ide]\ndhEmi=ontem")), EConvertError);
    EXPECT_EQ(componente.Conhecimentos().Count(), 0);
    EXPECT_THROW(componente.Conhecimentos().LoadFromIni(QStringLiteral("[ide]")), ERUVeException);
    EXPECT_EQ(componente.Conhecimentos().Count(), 0);
}

TEST(CTeIniLeitura, HostileTextsRaiseOrReadNeverCrash) {
    // The number is padded to three digits but not cut, so the sections run from PASS001 through
    // PASS999 to PASS1000 and on to PASS3000.
    const QString muitas = [] {
        QString s;
        for (int i = 1; i <= 3000; ++i)
            s += QStringLiteral("[PASS%1]\nxPass=P\n").arg(i, 3, 10, QLatin1Char('0'));
        return s;
    }();
    // The text built with a length of 30 has a NUL after mod=67. The length is given because a
    // plain C string would end there and the bytes after it would not be tried.
    const QString casos[] = {
        QStringLiteral("[ide\nmod=67\n]=x"),
        QStringLiteral("=\n[]\n=\n[ide]\n=57\nmod"),
        QStringLiteral("[emit]\nxNome=\\x\nxFant=\\xZZ\nIE=\\x4"),
        QStringLiteral("[ide]\nmod=99999999999999999999\nnCT=-0x80000000\nserie=0x7fffffff"),
        QStringLiteral("[vPrest]\nvTPrest=1e400\nvRec=,.,.,\n"),
        QStringLiteral("[ide]\nmod=57\ntpCTe=0\n[infNFe001]\nchave=K\n[infUnidTransp001001]\nidUnidTransp=U\n"
                       "[infUnidCarga001001001]\nidUnidCarga=C\n[lacUnidCarga001001001001]\nnLacre=L"),
        QString(QChar(0xFEFF)) + QString::fromUtf8("[ide]\r\rmod=64\r\n[ide]\nmod=67\0x", 30),
        muitas,
    };
    for (const QString& t : casos) {
        SCOPED_TRACE(t.left(60).toStdString());
        TCTe c;
        try {
            // Reading may succeed or raise an ERUVeException; any other exception escapes and
            // fails the test. A reading that stops halfway leaves `c` partly filled, and that
            // state goes on to the writer below.
            lerIni(c, t);
        } catch (const ERUVeException&) {
        }
        // The key has a correct check digit, so the writer gets past its key check and goes on to
        // the values that were read.
        c.infCTe->Id = QStringLiteral("CTe35260411222333000181570010000001001876543211");
        try {
            (void)TCTeIniWriter(c).GravarIni();
        } catch (const ERUVeException&) {
        }
    }
    // Read again on its own, because the loop only shows that the text raises nothing unexpected
    // and does not look at how much of it was kept.
    TCTe c;
    lerIni(c, muitas);
    EXPECT_EQ(c.Compl->fluxo->pass->Count(), 3000) << "no limit but the text";
}

TEST(CTeIniComponente, AHandMadeTextLoadsFromItsFileAndGivesAValidSignedCTe) {
    const QString arquivo =
        talvex::test::sourcePath(QStringLiteral(TALVEX_TEST_DATA_DIR "/ini/cte_rodo_manual.ini"));
    TRUVeCTe componente;
    componente.Configuracoes().WebServices().Ambiente = TRUVeTipoAmbiente::taHomologacao;
    ASSERT_TRUE(componente.Conhecimentos().LoadFromIni(arquivo));
    const TCTe& c = componente.Conhecimentos().Items(0)->CTe();
    EXPECT_EQ(c.ide->cUF, 35) << "from the issuer's state";
    EXPECT_EQ(c.rem->xNome, QStringLiteral("CTE EMITIDO EM AMBIENTE DE HOMOLOGACAO - SEM VALOR FISCAL"));
    EXPECT_EQ(c.rem->enderReme->cPais, 1058);
    EXPECT_EQ(c.vPrest->vTPrest, Currency(1150));
    EXPECT_EQ(c.infCTeNorm->infCarga->infQ->Items(0)->qCarga, Currency(1250.5));
    EXPECT_EQ(c.ide->dhEmi.date(), QDate(2026, 4, 10));
    EXPECT_EQ(componente.Conhecimentos().Items(0)->NumID().size(), 44);

    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // The same document as `c` above, taken without const because writing its XML may change it.
    TCTe& doc = componente.Conhecimentos().Items(0)->CTe();
    const QString xml = escrever(doc, [](TCTeXmlWriter& w) {
                            w.Opcoes().GerarTagAssinatura = TRUVeTagAssinatura::taSempre;
                        }).xml;
    const QString bruto = dir.filePath(QStringLiteral("cte.xml")),
                  assinado = dir.filePath(QStringLiteral("assinado.xml"));
    ASSERT_TRUE(gravarTexto(bruto, xml));
    QString saida;
    ASSERT_TRUE(assinarArquivo(bruto, assinado, &saida)) << saida.toStdString();
    EXPECT_TRUE(validoContra(QStringLiteral("cte/PL_CTe_400/cte_v4.00.xsd"), assinado, &saida))
        << saida.toStdString();
}

// A misspelt key would survive a round trip, since writer and reader could share the mistake. The
// names written are therefore held against an outside list, that of the schemas, plus a fixed set
// of exceptions.
TEST(CTeIniEscrita, KeysAreTheLayoutsElementNamesBesidesTheFormsOwn) {
    // Every element and attribute name of the shipped packages.
    QSet<QString> nomes;
    // Matches any name attribute in the text of a schema, so names of types get in along with
    // elements and attributes. That makes the set wider, never narrower.
    const QRegularExpression nome(QStringLiteral("name=\"([A-Za-z0-9_]+)\""));
    for (const char* pacote : {"cte/PL_CTe_400", "cte/PL_CTe_300a_NT2022.001"}) {
        QDirIterator it(talvex::test::schemaPath(QString::fromLatin1(pacote)), {QStringLiteral("*.xsd")},
                        QDir::Files);
        while (it.hasNext()) {
            const QString texto = QString::fromUtf8(lerArquivo(it.next()));
            for (auto m = nome.globalMatch(texto); m.hasNext();)
                nomes.insert(m.next().captured(1));
        }
    }
    // If the schema folders yielded nothing, every key below would fail; stopping here gives one
    // clear failure instead.
    ASSERT_GT(nomes.size(), 100);
    // The form's own keys: a party's document (CNPJ or CPF), the delivery selectors, the owner's state and
    // kind beside the vehicle's, the sender's country as other programs read it.
    QSet<QString> doFormulario = {QStringLiteral("CNPJCPF"),  QStringLiteral("TipoData"),
                                  QStringLiteral("TipoHora"), QStringLiteral("PropUF"),
                                  QStringLiteral("propUF"),   QStringLiteral("ProptpProp"),
                                  QStringLiteral("PaisCod"),  QStringLiteral("Pais")};
    // Elements of the layouts whose packages are not shipped: 2.00 (its identification, rail wagons, road
    // vehicles, dangerous goods, water ports) and the reform's total and interstate share.
    for (const char* n :
         {"forPag",        "refCTe",    "idTrem",  "nVag",          "cap",           "tpVag",
          "pesoR",         "pesoBC",    "CIOT",    "lota",          "tara",          "capKG",
          "capM3",         "tpVeic",    "tpRod",   "tpCar",         "CNPJForn",      "nCompra",
          "CNPJPg",        "vValePed",  "xNomeAE", "xClaRisco",     "grEmb",         "qVolTipo",
          "pontoFulgor",   "xLAgEmi",   "IdT",     "cIMP",          "nBooking",      "nCtrl",
          "prtEmb",        "prtTrans",  "prtDest", "classDuto",     "tpContratacao", "codPontoEntrada",
          "codPontoSaida", "nContrato", "vTotDFe", "pICMSInterPart"})
        doFormulario.insert(QString::fromLatin1(n));
    for (const GoldenIni& g : goldensIni) {
        SCOPED_TRACE(g.arquivo);
        TCTe c;
        lerGolden(c, g.arquivo);
        const QStringList linhas =
            TCTeIniWriter(c).GravarIni().split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
        // Only the part before the first equals sign is looked up. From cInfManu001 the closing
        // 001 is cut and cInfManu is left; fewer than three closing digits are taken as part of
        // the name and stay.
        for (const QString& l : linhas) {
            if (l.startsWith(QLatin1Char('[')))
                continue;
            // Numbered keys carry the element's name before their number.
            const QString chave =
                l.section(QLatin1Char('='), 0, 0).remove(QRegularExpression(QStringLiteral("\\d{3,}$")));
            EXPECT_TRUE(nomes.contains(chave) || doFormulario.contains(chave)) << chave.toStdString();
        }
    }
}
