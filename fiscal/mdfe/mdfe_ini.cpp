// The INI form of a manifest. A list is one section per item, named by a stem and the 1-based position of
// the item and of every enclosing item, each padded to its list's width. Under one unloading municipality
// the first kind of document it lists (CT-e, then NF-e, then MDF-e) keeps the plain names of the
// dangerous-goods and transport-unit sections; a later kind there puts its own name after the stem
// ("periNFe001001001"), so two kinds never share a section.

#include "fiscal/mdfe/mdfe_ini.h"

#include "fiscal/dfe/conversao_legada.h"
#include "fiscal/dfe/dfe_messages.h"
#include "fiscal/dfe/dfe_utils_doc.h"
#include "fiscal/dfe/entrada_texto.h"
#include "fiscal/dfe/ini_forma.h"
#include "fiscal/mdfe/mdfe_exceptions.h"
#include "fiscal/mdfe/mdfe_ini_campos.h"
#include "fiscal/mdfe/mdfe_model.h"
#include "platform/base/ini_file.h"
#include "platform/xml/xml_util.h"

#include <type_traits>
#include <utility>

using namespace RUVeMDFe;
using namespace talvex::mdfe::ini;

namespace {

QString num(int n, int largura = 3) {
    return QString::number(n).rightJustified(largura, QLatin1Char('0'));
}

int maximo(int largura) {
    int m = 1;
    for (int i = 0; i < largura; ++i)
        m *= 10;
    return m - 1;
}

QString S(const char* s) {
    return QString::fromLatin1(s);
}

// Which kind of document of a municipality keeps the plain sub-section names.
enum class Tipo { CTe, NFe, MDFe };

QString sufixoTipo(Tipo t, const TinfMunDescargaCollectionItem& mun) {
    const Tipo primeiro = mun.infCTe.Count() > 0   ? Tipo::CTe
                          : mun.infNFe.Count() > 0 ? Tipo::NFe
                                                   : Tipo::MDFe;
    if (t == primeiro)
        return QString();
    return t == Tipo::NFe ? QStringLiteral("NFe") : QStringLiteral("MDFe");
}

int codigoUF(const QString& uf) {
    for (int c = 11; c <= 53; ++c)
        if (!uf.isEmpty() && RUVeDFeConversao::CodigoParaUF(c) == uf.trimmed().toUpper())
            return c;
    return 0;
}

// ---- reading

class Leitor {
public:
    Leitor(TMemIniFile& ini, TMDFeIniReader& r) : ini(ini), r(r), m(r.MDFe) {}

    void ler();

private:
    QString valor(const QString& sec, const char* chave, const QString& padrao = QString()) {
        return lerValor(ini, sec, S(chave), padrao);
    }
    bool existe(const QString& sec, const char* chave) { return ini.ValueExists(sec, S(chave)); }
    // The list ends at the first section without its stop key, at the value "FIM", and for some lists at
    // an empty value.
    bool fim(const QString& sec, const char* chave, bool tambemVazio = false) {
        if (!existe(sec, chave))
            return true;
        const QString v = valor(sec, chave);
        return v == QLatin1String("FIM") || (tambemVazio && v.isEmpty());
    }
    template <class Lista, class Item = std::remove_pointer_t<decltype(std::declval<Lista>().New())>,
              class Depois>
    void lista(Lista& l, const QString& prefixo, int largura, const char* parada, const Campos<Item>& c,
               bool tambemVazio, Depois depois) {
        for (int n = 1; n <= maximo(largura); ++n) {
            const QString sec = prefixo + num(n, largura);
            if (fim(sec, parada, tambemVazio))
                break;
            Item* i = l.New();
            lerCampos(ini, sec, *i, c);
            depois(*i, sec.mid(prefixo.size()), n);
        }
    }
    template <class Lista, class Item = std::remove_pointer_t<decltype(std::declval<Lista>().New())>>
    void lista(Lista& l, const QString& prefixo, int largura, const char* parada, const Campos<Item>& c,
               bool tambemVazio = false) {
        lista(l, prefixo, largura, parada, c, tambemVazio, [](Item&, const QString&, int) {});
    }

    void rodo();
    void aquav();
    void ferrov();
    void documentos();
    template <class Doc> void unidades(Doc& d, const QString& cont, const QString& suf);
    void seguro();

    TMemIniFile& ini;
    TMDFeIniReader& r;
    TMDFe& m;
};

void Leitor::ler() {
    // The layout version of the settings when the text gives none; a text that is no number is refused
    // rather than read as layout 0.
    const QString padraoVersao = RUVeMDFeConversao::VersaoMDFeToStr(r.VersaoDF);
    const QString versao = valor(S("infMDFe"), "versao", padraoVersao);
    m.infMDFe.versao = talvex::dfe::ini::decimalOuRecusar(versao.trimmed().isEmpty() ? padraoVersao : versao,
                                                          {S("infMDFe"), S("versao")});
    const QString ide = S("ide");
    const auto padraoIde = [this](const char* chave) {
        return QLatin1String(chave) == QLatin1String("tpEmis") ? QString::number(r.tpEmis) : QString();
    };
    lerCampos(ini, ide, m.Ide, camposIde(), padraoIde);
    lista(m.Ide.infMunCarrega, S("CARR"), 3, "xMunCarrega", camposCarrega(), true);
    lista(m.Ide.infPercurso, S("PERC"), 3, "UFPer", camposPercurso(), true);

    const QString emit_ = S("emit");
    m.Emit.CNPJCPF = existe(emit_, "CNPJCPF") ? valor(emit_, "CNPJCPF") : valor(emit_, "CNPJ");
    lerCampos(ini, emit_, m.Emit, camposEmit());
    lerCampos(ini, emit_, m.Emit.enderEmit, camposEnderEmit());
    // The state's code defaults to the issuer's state, known only now.
    int cUF = 0;
    if (!existe(ide, "cUF") || !lerInteiro(valor(ide, "cUF"), cUF))
        cUF = codigoUF(m.Emit.enderEmit.UF);
    m.Ide.cUF = cUF;

    switch (m.Ide.modal) {
    case TModalMDFe::moRodoviario:
        rodo();
        break;
    case TModalMDFe::moAereo:
        if (!valor(S("aereo"), "nac").isEmpty())
            lerCampos(ini, S("aereo"), m.aereo, camposAereo());
        break;
    case TModalMDFe::moAquaviario:
        aquav();
        break;
    case TModalMDFe::moFerroviario:
        ferrov();
        break;
    }

    documentos();
    seguro();
    if (ini.SectionExists(S("prodPred"))) {
        lerCampos(ini, S("prodPred"), m.prodPred, camposProdPred());
        if (ini.SectionExists(S("infLocalCarrega")))
            lerCampos(ini, S("infLocalCarrega"), m.prodPred.infLocalCarrega, camposLocal());
        if (ini.SectionExists(S("infLocalDescarrega")))
            lerCampos(ini, S("infLocalDescarrega"), m.prodPred.infLocalDescarrega, camposLocal());
    }
    lerCampos(ini, S("tot"), m.tot, camposTotLeitura());
    lista(m.lacres, S("lacres"), 3, "nLacre", camposLacre());
    for (int n = 1; n <= maximo(2); ++n) {
        const QString digitos = talvex::dfe::onlyDigits(valor(S("autXML") + num(n, 2), "CNPJCPF"));
        if (digitos.isEmpty())
            break;
        m.autXML.New()->CNPJCPF = digitos;
    }
    lerCampos(ini, S("infAdic"), m.infAdic, camposInfAdic());
    if (ini.SectionExists(S("infRespTec")))
        lerCampos(ini, S("infRespTec"), m.infRespTec, camposRespTec());
}

void Leitor::rodo() {
    Trodo& ro = m.rodo;
    TinfANTT& antt = ro.infANTT;
    lerCampos(ini, S("Rodo"), ro, camposRodo());
    lerCampos(ini, S("infANTT"), antt, camposInfANTT());
    lista(antt.infCIOT, S("infCIOT"), 3, "CNPJCPF", camposCIOT());
    lerCampos(ini, S("valePed"), antt.valePed, camposValePed());
    for (int n = 1; n <= maximo(3); ++n) {
        QString sec = S("disp") + num(n);
        if (!ini.SectionExists(sec))
            sec = S("valePed") + num(n);
        if (fim(sec, "CNPJForn"))
            break;
        lerCampos(ini, sec, *antt.valePed.disp.New(), camposDisp());
    }
    // A party is named by its CNPJ or CPF, or by its foreign identification.
    const auto identificado = [this](const QString& sec) {
        const char* chave = existe(sec, "CNPJCPF")         ? "CNPJCPF"
                            : existe(sec, "idEstrangeiro") ? "idEstrangeiro"
                                                           : nullptr;
        return chave && valor(sec, chave) != QLatin1String("FIM");
    };
    for (int n = 1; n <= maximo(3); ++n) {
        const QString sec = S("infContratante") + num(n);
        if (!identificado(sec))
            break;
        TinfContratanteCollectionItem* c = antt.infContratante.New();
        lerCampos(ini, sec, *c, camposContratante());
        lerCampos(ini, sec, c->infContrato, camposContrato());
    }
    if (ini.SectionExists(S("infPag001"))) {
        for (int n = 1; n <= maximo(3); ++n) {
            const QString sec = S("infPag") + num(n);
            if (!identificado(sec))
                break;
            TinfPagCollectionItem* p = antt.infPag.New();
            lerCampos(ini, sec, *p, camposPag());
            if (!p->idEstrangeiro.isEmpty())
                p->CNPJCPF.clear();
            lista(p->Comp, S("Comp") + num(n), 3, "vComp", camposComp());
            if (p->indPag == TIndPag::ipPrazo)
                lista(p->infPrazo, S("infPrazo") + num(n), 3, "vParcela", camposPrazo());
            const QString banc = S("infBanc") + num(n);
            if (ini.SectionExists(banc)) {
                p->infBanc.PIX = valor(banc, "PIX");
                if (p->infBanc.PIX.isEmpty())
                    p->infBanc.CNPJIPEF = valor(banc, "CNPJIPEF");
                if (p->infBanc.PIX.isEmpty() && p->infBanc.CNPJIPEF.isEmpty()) {
                    p->infBanc.codBanco = valor(banc, "codBanco");
                    p->infBanc.codAgencia = valor(banc, "codAgencia");
                }
            }
        }
    }
    const QString veic = S("veicTracao");
    if (!valor(veic, "placa").isEmpty())
        lerCampos(ini, veic, ro.veicTracao, camposVeicTracao());
    if (!valor(veic, "CNPJCPF").isEmpty())
        lerCampos(ini, veic, ro.veicTracao.prop, camposPropTracao());
    lista(ro.veicTracao.condutor, S("moto"), 3, "xNome", camposCondutor());
    lista(ro.veicReboque, S("reboque"), 2, "placa", camposReboque(), false,
          [this](TveicReboqueCollectionItem& reb, const QString& cont, int) {
              const QString sec = S("reboque") + cont;
              if (!valor(sec, "CNPJCPF").isEmpty())
                  lerCampos(ini, sec, reb.prop, camposPropReboque());
          });
    lista(ro.lacRodo, S("lacRodo"), 3, "nLacre", camposLacre());
}

void Leitor::aquav() {
    const QString sec = S("aquav");
    if (valor(sec, "CNPJAgeNav").isEmpty() && valor(sec, "irin").isEmpty())
        return;
    Taquav& a = m.aquav;
    lerCampos(ini, sec, a, camposAquav());
    lista(a.infTermCarreg, S("infTermCarreg"), 1, "cTermCarreg", camposTermCarreg());
    lista(a.infTermDescarreg, S("infTermDescarreg"), 1, "cTermDescarreg", camposTermDescarreg());
    lista(a.infEmbComb, S("infEmbComb"), 2, "cEmbComb", camposEmbComb());
    lista(a.infUnidCargaVazia, S("infUnidCargaVazia"), 3, "idUnidCargaVazia", camposUnidCargaVazia());
    lista(a.infUnidTranspVazia, S("infUnidTranspVazia"), 3, "idUnidTranspVazia", camposUnidTranspVazia());
}

void Leitor::ferrov() {
    if (valor(S("ferrov"), "xPref").isEmpty())
        return;
    lerCampos(ini, S("ferrov"), m.ferrov, camposFerrov());
    lista(m.ferrov.vag, S("vag"), 3, "serie", camposVag());
}

template <class Doc> void Leitor::unidades(Doc& d, const QString& cont, const QString& suf) {
    lista(d.peri, S("peri") + suf + cont, 3, "nONU", camposPeri());
    lista(d.infUnidTransp, S("infUnidTransp") + suf + cont, 3, "idUnidTransp", camposUnidTransp(), false,
          [&](TinfUnidTranspCollectionItem& u, const QString& contU, int) {
              const QString c = cont + contU;
              lista(u.lacUnidTransp, S("lacUnidTransp") + suf + c, 3, "nLacre", camposLacre());
              lista(u.infUnidCarga, S("infUnidCarga") + suf + c, 3, "idUnidCarga", camposUnidCarga(), false,
                    [&](TinfUnidCargaCollectionItem& uc, const QString& contC, int) {
                        lista(uc.lacUnidCarga, S("lacUnidCarga") + suf + c + contC, 3, "nLacre",
                              camposLacre());
                    });
          });
}

void Leitor::documentos() {
    lista(m.infDoc.infMunDescarga, S("DESC"), 3, "xMunDescarga", camposDescarga(), true,
          [this](TinfMunDescargaCollectionItem& mun, const QString& d, int) {
              lista(mun.infCTe, S("infCTe") + d, 3, "chCTe", camposCTe(), false,
                    [&](TinfCTeCollectionItem& cte, const QString& n, int) {
                        const QString cont = d + n;
                        unidades(cte, cont, QString());
                        lista(cte.infNFePrestParcial, S("infNFePrestParcial") + cont, 3, "chNFe",
                              camposPrestParcial());
                        if (ini.SectionExists(S("infEntregaParcial") + cont))
                            lerCampos(ini, S("infEntregaParcial") + cont, cte.infEntregaParcial,
                                      camposEntregaParcial());
                    });
              lista(mun.infNFe, S("infNFe") + d, 3, "chNFe", camposNFe(), false,
                    [&](TinfNFeCollectionItem& nfe, const QString& n, int) {
                        unidades(nfe, d + n, sufixoTipo(Tipo::NFe, mun));
                    });
              lista(mun.infMDFeTransp, S("infMDFeTransp") + d, 3, "chMDFe", camposMDFeTransp(), false,
                    [&](TinfMDFeTranspCollectionItem& md, const QString& n, int) {
                        unidades(md, d + n, sufixoTipo(Tipo::MDFe, mun));
                    });
          });
}

void Leitor::seguro() {
    for (int n = 1; n <= maximo(3); ++n) {
        const QString sec = S("seg") + num(n);
        const QString aver = S("aver") + num(n);
        if (valor(sec, "xSeg").isEmpty() && valor(sec, "nApol").isEmpty() &&
            !ini.SectionExists(aver + num(1)))
            break;
        TSegCollectionItem* s = m.seg.New();
        lerCampos(ini, sec, *s, camposSeg());
        lista(s->aver, aver, 3, "nAver", camposAver());
    }
}

// ---- writing

class Escritor {
public:
    explicit Escritor(const TMDFe& m) : m(m) {}

    QString gravar();

private:
    template <class T> void secao(const QString& sec, const T& o, const Campos<T>& c) {
        gravarCampos(ini, sec, o, c);
    }
    void chave(const QString& sec, const char* k, const QString& v) {
        ini.WriteString(sec, S(k), escapar(v));
    }
    // Every item of the list, refused whole when its counter cannot number them all.
    template <class Lista, class F> void lista(const Lista& l, const QString& nome, int largura, F porItem) {
        if (l.Count() > maximo(largura))
            throw ERUVeMDFeException(
                QStringLiteral("A lista %1 tem %2 itens e o formulário INI do MDF-e comporta no máximo %3. "
                               "Reduza a lista antes de gerar o INI.")
                    .arg(nome)
                    .arg(l.Count())
                    .arg(maximo(largura)));
        for (int i = 0; i < l.Count(); ++i)
            porItem(*l[i], num(i + 1, largura));
    }
    template <class Lista, class Item = std::remove_pointer_t<decltype(std::declval<Lista>().New())>>
    void listaSimples(const Lista& l, const QString& prefixo, int largura, const Campos<Item>& c) {
        lista(l, prefixo, largura, [&](const Item& i, const QString& n) { secao(prefixo + n, i, c); });
    }

    void rodo();
    void aquav();
    template <class Doc> void unidades(const Doc& d, const QString& cont, const QString& suf);
    void documentos();

    const TMDFe& m;
    TMemIniFile ini;
};

QString Escritor::gravar() {
    chave(S("infMDFe"), "ID", m.infMDFe.Id);
    chave(S("infMDFe"), "versao", decimalParaTexto(m.infMDFe.versao));
    secao(S("ide"), m.Ide, camposIde());
    listaSimples(m.Ide.infMunCarrega, S("CARR"), 3, camposCarrega());
    listaSimples(m.Ide.infPercurso, S("PERC"), 3, camposPercurso());
    chave(S("emit"), "CNPJ", m.Emit.CNPJCPF);
    secao(S("emit"), m.Emit, camposEmit());
    secao(S("emit"), m.Emit.enderEmit, camposEnderEmit());
    switch (m.Ide.modal) {
    case TModalMDFe::moRodoviario:
        rodo();
        break;
    case TModalMDFe::moAereo:
        secao(S("aereo"), m.aereo, camposAereo());
        break;
    case TModalMDFe::moAquaviario:
        aquav();
        break;
    case TModalMDFe::moFerroviario:
        secao(S("ferrov"), m.ferrov, camposFerrov());
        listaSimples(m.ferrov.vag, S("vag"), 3, camposVag());
        break;
    }
    documentos();
    lista(m.seg, S("seg"), 3, [&](const TSegCollectionItem& s, const QString& n) {
        secao(S("seg") + n, s, camposSeg());
        listaSimples(s.aver, S("aver") + n, 3, camposAver());
    });
    secao(S("prodPred"), m.prodPred, camposProdPred());
    secao(S("infLocalCarrega"), m.prodPred.infLocalCarrega, camposLocal());
    secao(S("infLocalDescarrega"), m.prodPred.infLocalDescarrega, camposLocal());
    secao(S("tot"), m.tot, camposTot());
    listaSimples(m.lacres, S("lacres"), 3, camposLacre());
    lista(m.autXML, S("autXML"), 2, [&](const TautXMLCollectionItem& a, const QString& n) {
        chave(S("autXML") + n, "CNPJCPF", a.CNPJCPF);
    });
    secao(S("infAdic"), m.infAdic, camposInfAdic());
    secao(S("infRespTec"), m.infRespTec, camposRespTec());
    const TProcDFe& p = m.procMDFe();
    const QString proc = S("procMDFe");
    chave(proc, "tpAmb", RUVeDFeConversao::TpAmbToStr(p.tpAmb));
    chave(proc, "verAplic", p.verAplic);
    chave(proc, "chMDFe", p.chDFe);
    chave(proc, "dhRecbto", dataParaTexto(p.dhRecbto));
    chave(proc, "nProt", p.nProt);
    chave(proc, "digVal", p.digVal);
    chave(proc, "cStat", QString::number(p.cStat));
    chave(proc, "xMotivo", p.xMotivo);
    return ini.GetStrings().join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
}

void Escritor::rodo() {
    const Trodo& ro = m.rodo;
    const TinfANTT& antt = ro.infANTT;
    secao(S("Rodo"), ro, camposRodo());
    secao(S("infANTT"), antt, camposInfANTT());
    listaSimples(antt.infCIOT, S("infCIOT"), 3, camposCIOT());
    secao(S("valePed"), antt.valePed, camposValePed());
    listaSimples(antt.valePed.disp, S("disp"), 3, camposDisp());
    lista(antt.infContratante, S("infContratante"), 3,
          [&](const TinfContratanteCollectionItem& c, const QString& n) {
              secao(S("infContratante") + n, c, camposContratante());
              if (!c.infContrato.NroContrato.isEmpty() && c.infContrato.vContratoGlobal != 0)
                  secao(S("infContratante") + n, c.infContrato, camposContrato());
          });
    lista(antt.infPag, S("infPag"), 3, [&](const TinfPagCollectionItem& p, const QString& n) {
        secao(S("infPag") + n, p, camposPag());
        listaSimples(p.Comp, S("Comp") + n, 3, camposComp());
        if (p.indPag == TIndPag::ipPrazo)
            listaSimples(p.infPrazo, S("infPrazo") + n, 3, camposPrazo());
        secao(S("infBanc") + n, p.infBanc, camposBanc());
    });
    if (!ro.veicTracao.placa.isEmpty()) {
        secao(S("veicTracao"), ro.veicTracao, camposVeicTracao());
        secao(S("veicTracao"), ro.veicTracao.prop, camposPropTracao());
        listaSimples(ro.veicTracao.condutor, S("moto"), 3, camposCondutor());
    }
    lista(ro.veicReboque, S("reboque"), 2, [&](const TveicReboqueCollectionItem& r, const QString& n) {
        secao(S("reboque") + n, r, camposReboque());
        secao(S("reboque") + n, r.prop, camposPropReboque());
    });
    listaSimples(ro.lacRodo, S("lacRodo"), 3, camposLacre());
}

void Escritor::aquav() {
    const Taquav& a = m.aquav;
    secao(S("aquav"), a, camposAquav());
    listaSimples(a.infTermCarreg, S("infTermCarreg"), 1, camposTermCarreg());
    listaSimples(a.infTermDescarreg, S("infTermDescarreg"), 1, camposTermDescarreg());
    listaSimples(a.infEmbComb, S("infEmbComb"), 2, camposEmbComb());
    listaSimples(a.infUnidCargaVazia, S("infUnidCargaVazia"), 3, camposUnidCargaVazia());
    listaSimples(a.infUnidTranspVazia, S("infUnidTranspVazia"), 3, camposUnidTranspVazia());
}

template <class Doc> void Escritor::unidades(const Doc& d, const QString& cont, const QString& suf) {
    listaSimples(d.peri, S("peri") + suf + cont, 3, camposPeri());
    lista(d.infUnidTransp, S("infUnidTransp") + suf + cont, 3,
          [&](const TinfUnidTranspCollectionItem& u, const QString& contU) {
              const QString c = cont + contU;
              secao(S("infUnidTransp") + suf + c, u, camposUnidTransp());
              listaSimples(u.lacUnidTransp, S("lacUnidTransp") + suf + c, 3, camposLacre());
              lista(u.infUnidCarga, S("infUnidCarga") + suf + c, 3,
                    [&](const TinfUnidCargaCollectionItem& uc, const QString& contC) {
                        secao(S("infUnidCarga") + suf + c + contC, uc, camposUnidCarga());
                        listaSimples(uc.lacUnidCarga, S("lacUnidCarga") + suf + c + contC, 3, camposLacre());
                    });
          });
}

void Escritor::documentos() {
    lista(m.infDoc.infMunDescarga, S("DESC"), 3,
          [&](const TinfMunDescargaCollectionItem& mun, const QString& d) {
              secao(S("DESC") + d, mun, camposDescarga());
              lista(mun.infCTe, S("infCTe") + d, 3, [&](const TinfCTeCollectionItem& cte, const QString& n) {
                  const QString cont = d + n;
                  secao(S("infCTe") + cont, cte, camposCTe());
                  unidades(cte, cont, QString());
                  listaSimples(cte.infNFePrestParcial, S("infNFePrestParcial") + cont, 3,
                               camposPrestParcial());
                  secao(S("infEntregaParcial") + cont, cte.infEntregaParcial, camposEntregaParcial());
              });
              lista(mun.infNFe, S("infNFe") + d, 3, [&](const TinfNFeCollectionItem& nfe, const QString& n) {
                  secao(S("infNFe") + d + n, nfe, camposNFe());
                  unidades(nfe, d + n, sufixoTipo(Tipo::NFe, mun));
              });
              lista(mun.infMDFeTransp, S("infMDFeTransp") + d, 3,
                    [&](const TinfMDFeTranspCollectionItem& md, const QString& n) {
                        secao(S("infMDFeTransp") + d + n, md, camposMDFeTransp());
                        unidades(md, d + n, sufixoTipo(Tipo::MDFe, mun));
                    });
          });
}

} // namespace

bool TMDFeIniReader::LerIni(const QString& AIniString) {
    TMemIniFile ini;
    ini.SetStrings(talvex::dfe::carregarLinhasIni(AIniString));
    Leitor(ini, *this).ler();
    return true;
}

QString TMDFeIniWriter::GravarIni() {
    if (!RUVeDFeUtil::ValidarChave(talvex::dfe::onlyDigits(MDFe.infMDFe.Id)))
        throw ERUVeMDFeException(QStringLiteral("MDFe Inconsistente para gerar INI. Chave Inválida."));
    return Escritor(MDFe).gravar();
}
