#include "fiscal/nfe/nfe_reader.h"

#include "fiscal/dfe/campo.h"
#include "fiscal/dfe/dfe_util.h"
#include "fiscal/nfe/nfe_model.h"
#include "platform/base/convert_error.h"

#include <QLocale>

namespace nfe_leitura {

const TRUVeXmlNode* filho(const TRUVeXmlNode* no, const char* nome) {
    return no ? no->Childrens().Find(QLatin1String(nome)) : nullptr;
}

QString texto(const TRUVeXmlNode* no, const char* nome) {
    const TRUVeXmlNode* f = filho(no, nome);
    return f ? f->Content().trimmed() : QString();
}

int inteiro(const TRUVeXmlNode* no, const char* nome) {
    bool ok = false;
    const int v = dfe_util::onlyDigits(texto(no, nome)).toInt(&ok);
    return ok ? v : 0;
}

double decimal(const TRUVeXmlNode* no, const char* nome) {
    return dfe_campo::lerDecimal(texto(no, nome), 10, false);
}

QDate data(const TRUVeXmlNode* no, const char* nome) {
    const QDate d = QDate::fromString(texto(no, nome).left(10), QStringLiteral("yyyy-MM-dd"));
    return d.isValid() ? d : QDate();
}

QDateTime dataHora(const TRUVeXmlNode* no, const char* nome) {
    const QString t = texto(no, nome);
    if (t.size() >= 19) {
        const QDateTime dt = QDateTime::fromString(t.left(19), QStringLiteral("yyyy-MM-ddTHH:mm:ss"));
        if (dt.isValid())
            return dt;
    }
    const QDate d = QDate::fromString(t.left(10), QStringLiteral("yyyy-MM-dd"));
    return d.isValid() ? QDateTime(d, QTime(0, 0)) : QDateTime();
}

QTime hora(const TRUVeXmlNode* no, const char* nome) {
    const QTime h = QTime::fromString(texto(no, nome).left(8), QStringLiteral("HH:mm:ss"));
    return h.isValid() ? h : QTime();
}

} // namespace nfe_leitura

using namespace nfe_leitura;

TNFeXmlReader::TNFeXmlReader(TNFe* AOwner) : FNFe(AOwner) {}

TNFeXmlReader::~TNFeXmlReader() = default;

bool TNFeXmlReader::LerXml() {
    if (!FNFe)
        throw ERUVeException(QStringLiteral("Destino não informado, informe a classe [TNFe] de destino."));
    if (Arquivo.isEmpty())
        throw ERUVeException(QStringLiteral("Arquivo xml da Nfe não carregado."));
    Document().Clear();
    // Documents come from outside: the model parses without entities, DTD or network.
    Document().LoadFromXml(Arquivo);
    const TRUVeXmlNode* raiz = Document().Root();
    const TRUVeXmlNode* nfe = raiz;
    if (raiz && (raiz->Name() == QLatin1String("nfeProc") || raiz->Name() == QLatin1String("procNFe"))) {
        LerProtNFe(filho(raiz, "protNFe"));
        nfe = filho(raiz, "NFe");
        if (!nfe)
            return true;
    }
    const TRUVeXmlNode* inf = filho(nfe, "infNFe");
    if (!inf)
        throw ERUVeException(QStringLiteral("Arquivo xml incorreto."));
    const TRUVeXmlAttribute* id = inf->Attributes().Items(QStringLiteral("Id"));
    if (!id)
        throw ERUVeException(QStringLiteral("Não encontrei o atributo: Id"));
    const TRUVeXmlAttribute* versao = inf->Attributes().Items(QStringLiteral("versao"));
    if (!versao)
        throw ERUVeException(QStringLiteral("Não encontrei o atributo: versao"));
    FNFe->infNFe.ID = id->Content();
    QString v = versao->Content().trimmed();
    v.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    FNFe->infNFe.Versao = QLocale::c().toDouble(v, &ok);
    if (!ok)
        throw EConvertError(
            QStringLiteral("'%1' is not a valid floating point value").arg(versao->Content()));

    LerInfNFe(inf);
    LerInfNFeSupl(filho(nfe, "infNFeSupl"));
    LerSignature(filho(nfe, "Signature"), FNFe->signature());
    return true;
}

void TNFeXmlReader::LerInfNFe(const TRUVeXmlNode* ANode) {
    if (!ANode)
        return;
    LerIde(filho(ANode, "ide"));
    LerEmit(filho(ANode, "emit"));
    LerAvulsa(filho(ANode, "avulsa"));
    LerDest(filho(ANode, "dest"));
    LerRetirada(filho(ANode, "retirada"));
    LerEntrega(filho(ANode, "entrega"));
    for (const TRUVeXmlNode* aut : ANode->Childrens().FindAll(QStringLiteral("autXML")))
        FNFe->autXML.New()->CNPJCPF = ObterCNPJCPF(aut);
    for (const TRUVeXmlNode* det : ANode->Childrens().FindAll(QStringLiteral("det")))
        LerDet(det);
    LerTotal(filho(ANode, "total"));
    LerTransp(filho(ANode, "transp"));
    LerCobrPag(ANode);
    LerInfIntermed(filho(ANode, "infIntermed"));
    LerInfAdic(filho(ANode, "infAdic"));
    LerExporta(filho(ANode, "exporta"));
    LerCompra(filho(ANode, "compra"));
    LerCana(filho(ANode, "cana"));
    LerInfRespTec(filho(ANode, "infRespTec"));
    LerAgropecuario(filho(ANode, "agropecuario"));
}

void TNFeXmlReader::LerInfNFeSupl(const TRUVeXmlNode* ANode) {
    if (!ANode)
        return;
    QString qr = texto(ANode, "qrCode");
    const qsizetype inicio = qr.indexOf(QLatin1String("<![CDATA["));
    if (inicio >= 0)
        qr.remove(inicio, 9);
    const qsizetype fim = qr.indexOf(QLatin1String("]]>"));
    if (fim >= 0)
        qr.remove(fim, 3);
    FNFe->infNFeSupl.qrCode = qr;
    FNFe->infNFeSupl.urlChave = texto(ANode, "urlChave");
}
