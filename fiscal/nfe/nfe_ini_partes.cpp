// The parties of the INI form: issuer (Emitente or emit), tax-office issuer (Avulsa), recipient
// (Destinatario or dest), pick-up and delivery places (Retirada, Entrega) and the parties authorised to
// obtain the XML (autXML01..).

#include "fiscal/dfe/conversao_legada.h"
#include "fiscal/dfe/dfe_util.h"
#include "fiscal/nfe/campos_dest.h"
#include "fiscal/nfe/campos_emit.h"
#include "fiscal/nfe/campos_endereco.h"
#include "fiscal/nfe/campos_ide.h"
#include "fiscal/nfe/nfe_ini.h"
#include "fiscal/nfe/nfe_ini_grupos.h"
#include "fiscal/nfe/nfe_model.h"

namespace talvex::nfe::ini {

namespace {

namespace f = talvex::nfe::campos;
namespace L = RUVeDFeConversao;
using namespace RUVeNFeConversao;

TabelasDoArquivo listaPartes;

const TabelaDeChaves<TEmit> camposEmit(listaPartes, "emit", [] {
    return Chaves<TEmit>{
        texto(f::emitente::CNPJ, &TEmit::CNPJCPF).antigas({"CNPJCPF", "CPF"}).escritaComo("CNPJCPF"),
        texto(f::emitente::xNome, &TEmit::xNome).antigas({"Razao"}),
        texto(f::emitente::xFant, &TEmit::xFant).antigas({"Fantasia"}),
        texto(f::emitente::IE, &TEmit::IE),
        texto(f::emitente::IEST, &TEmit::IEST),
        texto(f::emitente::IM, &TEmit::IM),
        texto(f::emitente::CNAE, &TEmit::CNAE),
        codigo(f::emitente::CRT, &TEmit::CRT, &CRTToStr, &StrToCRT, "3"),
    };
});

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

const TabelaDeChaves<TenderEmit> camposEnderEmit(listaPartes, "enderEmit", [] {
    return camposEndereco<TenderEmit>(CamposEnderEmit{});
});
const TabelaDeChaves<TEnderDest> camposEnderDest(listaPartes, "enderDest", [] {
    return camposEndereco<TEnderDest>(CamposEnderDest{});
});

// Keys of the issuer's section that fill the identification; never written. Their defaults come from
// the issuer just read.
const TabelaDeChaves<TIde> camposIdeDoEmitente(listaPartes, "ide", [] {
    return Chaves<TIde>{
        inteiro(f::ide::cUF, &TIde::cUF).doLeitor().quando(Grava::Nunca),
    };
});
const TabelaDeChaves<TIde> camposMunicipioDoEmitente(listaPartes, "ide", [] {
    return Chaves<TIde>{
        inteiro(f::ide::cMunFG, &TIde::cMunFG).antigas({"CidadeCod"}).doLeitor().quando(Grava::Nunca),
    };
});

const TabelaDeChaves<TAvulsa> camposAvulsa(listaPartes, "avulsa", [] {
    return Chaves<TAvulsa>{
        texto(f::avulsa::CNPJ, &TAvulsa::CNPJ),   texto(f::avulsa::xOrgao, &TAvulsa::xOrgao),
        texto(f::avulsa::matr, &TAvulsa::matr),   texto(f::avulsa::xAgente, &TAvulsa::xAgente),
        texto(f::avulsa::fone, &TAvulsa::fone),   texto(f::avulsa::UF, &TAvulsa::UF),
        texto(f::avulsa::nDAR, &TAvulsa::nDAR),   data(f::avulsa::dEmi, &TAvulsa::dEmi),
        decimal(f::avulsa::vDAR, &TAvulsa::vDAR), texto(f::avulsa::repEmi, &TAvulsa::repEmi),
        data(f::avulsa::dPag, &TAvulsa::dPag),
    };
});

const TabelaDeChaves<TDest> camposDest(listaPartes, "dest", [] {
    return Chaves<TDest>{
        texto(f::dest::idEstrangeiro, &TDest::idEstrangeiro).quando(Grava::SeNaoVazio),
        texto(f::dest::CNPJ, &TDest::CNPJCPF).antigas({"CNPJCPF", "CPF"}).escritaComo("CNPJCPF"),
        texto(f::dest::xNome, &TDest::xNome).antigas({"NomeRazao"}),
        codigo(f::dest::indIEDest, &TDest::indIEDest, &L::IndIEDestToStr, &L::StrToIndIEDest, "1"),
        texto(f::dest::IE, &TDest::IE),
        texto(f::dest::ISUF, &TDest::ISUF),
        texto(f::dest::IM, &TDest::IM),
        texto(f::dest::email, &TDest::Email).grafada("Email"),
    };
});

// Retirada and Entrega share their keys.
const TabelaDeChaves<TLocal> camposLocal(listaPartes, {"retirada", "entrega"}, [] {
    return Chaves<TLocal>{
        texto(f::local::CNPJ, &TLocal::CNPJCPF).antigas({"CPF", "CNPJCPF"}).escritaComo("CNPJCPF"),
        texto(f::local::xNome, &TLocal::xNome),
        texto(f::local::xLgr, &TLocal::xLgr),
        texto(f::local::nro, &TLocal::nro),
        texto(f::local::xCpl, &TLocal::xCpl),
        texto(f::local::xBairro, &TLocal::xBairro),
        inteiro(f::local::cMun, &TLocal::cMun),
        texto(f::local::xMun, &TLocal::xMun),
        texto(f::local::UF, &TLocal::UF),
        inteiro(f::local::CEP, &TLocal::CEP),
        inteiro(f::local::cPais, &TLocal::cPais, "1058").antigas({"PaisCod"}),
        texto(f::local::xPais, &TLocal::xPais, "BRASIL").antigas({"Pais"}),
        texto(f::local::fone, &TLocal::fone).grafada("Fone"),
        texto(f::local::email, &TLocal::Email).grafada("Email"),
        texto(f::local::IE, &TLocal::IE),
    };
});

const TabelaDeChaves<TautXMLCollectionItem> camposAutXML(listaPartes, "autXML", [] {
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
});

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
