// The parties of the INI form: issuer (Emitente or emit), tax-office issuer (Avulsa), recipient
// (Destinatario or dest), pick-up and delivery places (Retirada, Entrega) and the parties authorised to
// obtain the XML (autXML01..).

#include "fiscal/dfe/conversao_legada.h"
#include "fiscal/nfe/campos_dest.h"
#include "fiscal/nfe/campos_emit.h"
#include "fiscal/nfe/campos_endereco.h"
#include "fiscal/nfe/campos_ide.h"
#include "fiscal/nfe/nfe_ini.h"
#include "fiscal/nfe/nfe_ini_grupos.h"
#include "fiscal/nfe/nfe_ini_partes_chaves.h"
#include "fiscal/nfe/nfe_model.h"
#include "platform/xml/xml_util.h"

namespace talvex::nfe::ini {

namespace {

namespace f = talvex::nfe::campos;
namespace L = RUVeDFeConversao;
using namespace RUVeNFeConversao;

// The address keys of issuer and recipient; the street number and complement keep what the model held
// when the text gives none.
template <class E, class C> Chaves<E> camposEndereco(const C& x) {
    return {
        texto(x.xLgr, &E::xLgr).antigas({"Logradouro"}),
        texto(x.nro, &E::nro).antigas({"Numero"}).lida(Le::SeInformada),
        texto(x.xCpl, &E::xCpl).antigas({"Complemento"}).lida(Le::SeInformada),
        texto(x.xBairro, &E::xBairro).antigas({"Bairro"}),
        inteiro(x.cMun, &E::cMun).antigas({"CidadeCod"}),
        texto(x.xMun, &E::xMun).antigas({"Cidade"}),
        texto(x.UF, &E::UF),
        inteiro(x.CEP, &E::CEP),
        inteiro(x.cPais, &E::cPais, "1058").antigas({"PaisCod"}),
        texto(x.xPais, &E::xPais, "BRASIL").antigas({"Pais"}),
        texto(x.fone, &E::fone).grafada("Fone"),
    };
}

using talvex::nfe::campos::CamposEnderDest;
using talvex::nfe::campos::CamposEnderEmit;

Chaves<TenderEmit> fazerCamposEnderEmit() {
    return camposEndereco<TenderEmit>(CamposEnderEmit{});
}
Chaves<TEnderDest> fazerCamposEnderDest() {
    return camposEndereco<TEnderDest>(CamposEnderDest{});
}

Chaves<TautXMLCollectionItem> fazerCamposAutXML() {
    return Chaves<TautXMLCollectionItem>{
        chave<TautXMLCollectionItem>(
            &f::autXML::CNPJ, nullptr, Tipo::Texto, "FIM",
            [](const TautXMLCollectionItem& a) { return a.CNPJCPF; },
            [](TautXMLCollectionItem& a, const QString& s, const Local&) {
                a.CNPJCPF = talvex::dfe::onlyDigits(s);
            })
            .antigas({"CPF", "CNPJCPF"})
            .escritaComo("CNPJCPF"),
    };
}

// The two-digit IBGE code of an upper-case state abbreviation; 0 for anything else.
int codigoUF(const QString& uf) {
    if (uf.isEmpty())
        return 0;
    for (int c = 11; c <= 53; ++c)
        if (L::CodigoParaUF(c) == uf)
            return c;
    return 0;
}

} // namespace

void lerEmit(Leitura& l) {
    TNFe& n = l.nfe;
    const QString sec = secaoOu(l.ini, "Emitente", "emit");
    lerChaves(l.ini, sec, n.Emit, camposEmit());
    lerChaves(l.ini, sec, n.Emit.EnderEmit, camposEnderEmit());
    lerChaves(l.ini, sec, n.Ide, camposIdeDoEmitente(),
              [&](const QString&) { return QString::number(codigoUF(n.Emit.EnderEmit.UF)); });
    if (n.Ide.cMunFG == 0)
        lerChaves(l.ini, sec, n.Ide, camposMunicipioDoEmitente(),
                  [&](const QString&) { return QString::number(n.Emit.EnderEmit.cMun); });
}

void gravarEmit(Escrita& e) {
    const QString sec = QStringLiteral("Emitente");
    e.gravar(sec, e.nfe.Emit, camposEmit());
    e.gravar(sec, e.nfe.Emit.EnderEmit, camposEnderEmit());
}

void lerAvulsa(Leitura& l) {
    const QString sec = QStringLiteral("Avulsa");
    if (l.ini.valor(sec, QStringLiteral("CNPJ")).value_or(QString()).isEmpty())
        return;
    lerChaves(l.ini, sec, l.nfe.Avulsa, camposAvulsa());
}

void gravarAvulsa(Escrita& e) {
    if (!e.nfe.Avulsa.CNPJ.isEmpty())
        e.gravar(QStringLiteral("Avulsa"), e.nfe.Avulsa, camposAvulsa());
}

void lerDest(Leitura& l) {
    const QString sec = secaoOu(l.ini, "Destinatario", "dest");
    lerChaves(l.ini, sec, l.nfe.Dest, camposDest());
    lerChaves(l.ini, sec, l.nfe.Dest.EnderDest, camposEnderDest());
}

void gravarDest(Escrita& e) {
    const QString sec = QStringLiteral("Destinatario");
    e.gravar(sec, e.nfe.Dest, camposDest());
    e.gravar(sec, e.nfe.Dest.EnderDest, camposEnderDest());
}

void lerRetiradaEntrega(Leitura& l) {
    const auto ler = [&](const QString& sec, TLocal& local) {
        if (!l.ini.valor(sec, QStringLiteral("xLgr")).value_or(QString()).isEmpty())
            lerChaves(l.ini, sec, local, camposLocal());
    };
    ler(QStringLiteral("Retirada"), l.nfe.Retirada);
    ler(QStringLiteral("Entrega"), l.nfe.Entrega);
}

void gravarRetiradaEntrega(Escrita& e) {
    const auto gravar = [&](const QString& sec, const TLocal& local) {
        if (!local.CNPJCPF.isEmpty())
            e.gravar(sec, local, camposLocal());
    };
    gravar(QStringLiteral("Retirada"), e.nfe.Retirada);
    gravar(QStringLiteral("Entrega"), e.nfe.Entrega);
}

void lerAutXML(Leitura& l) {
    const Chave<TautXMLCollectionItem>& c = camposAutXML().front();
    const auto digitos = [&](const QString& sec) {
        return talvex::dfe::onlyDigits(textoLido(l.ini, sec, c, c.padrao).value_or(QString()));
    };
    // Each number under its three-digit name, or the two-digit one the form writes.
    for (int n = 1; n <= maximoNumerado(3); ++n) {
        QString sec = numerada(QStringLiteral("autXML"), n, 3);
        if (digitos(sec).isEmpty()) {
            sec = n <= maximoNumerado(2) ? numerada(QStringLiteral("autXML"), n, 2) : QString();
            if (sec.isEmpty() || digitos(sec).isEmpty())
                break;
        }
        lerChaves(l.ini, sec, *l.nfe.autXML.New(), camposAutXML());
    }
}

void gravarAutXML(Escrita& e) {
    const TautXMLCollection& a = e.nfe.autXML;
    conferirLimite(a.Count(), "autXML", 2);
    for (int i = 0; i < a.Count(); ++i)
        e.gravar(numerada(QStringLiteral("autXML"), i + 1, 2), *a[i], camposAutXML());
}

std::vector<TabelaDescrita> tabelasPartes() {
    return listaPartes.descritas();
}

} // namespace talvex::nfe::ini
