#include "fiscal/dfe/configuracoes.h"

#include "fiscal/dfe/configuracoes_util.h"
#include "fiscal/dfe/conversao_legada.h"
#include "platform/base/ini_file.h"
#include "platform/xml/xml_util.h"

#include <QDir>

namespace conf = talvex::dfe::conf;

QString TOrdenacaoPathItem::GetDisplayName() const {
    switch (Item) {
    case TTagOrdenacaoPath::opCNPJ:
        return QStringLiteral("CNPJ");
    case TTagOrdenacaoPath::opModelo:
        return QStringLiteral("Modelo");
    case TTagOrdenacaoPath::opData:
        return QStringLiteral("Data");
    case TTagOrdenacaoPath::opLiteral:
        return QStringLiteral("Literal");
    case TTagOrdenacaoPath::opIE:
        return QStringLiteral("IE");
    case TTagOrdenacaoPath::opNenhum:
        break;
    }
    return QStringLiteral("(nenhum)");
}

TOrdenacaoPathItem* TOrdenacaoPath::New() {
    m_items.push_back(std::make_unique<TOrdenacaoPathItem>());
    return m_items.back().get();
}

TArquivosConf::TArquivosConf(TConfiguracoes* AOwner) : TConfiguracoesBase(AOwner) {
    Name = QStringLiteral("ArquivosConf");
}

QString TArquivosConf::PathSalvar() const {
    if (FPathSalvar.trimmed().isEmpty() && dfe())
        return conf::pastaAplicacao() + QStringLiteral("Docs/");
    return conf::comSeparador(FPathSalvar);
}

QString TArquivosConf::PathSchemas() const {
    if (FPathSchemas.trimmed().isEmpty() && dfe())
        return conf::pastaAplicacao() + QStringLiteral("Schemas/");
    return conf::comSeparador(FPathSchemas);
}

QString TArquivosConf::IniServicos() const {
    if (FIniServicos.trimmed().isEmpty() && dfe())
        return conf::pastaAplicacao() + fpConfiguracoes->WebServices->ResourceName + QStringLiteral(".ini");
    return FIniServicos;
}

void TArquivosConf::SetSepararPorMes(bool AValue) {
    FSepararPorMes = AValue;
    if (!AValue)
        FSepararPorDia = false;
}

void TArquivosConf::SetSepararPorDia(bool AValue) {
    FSepararPorDia = AValue;
    if (AValue)
        FSepararPorMes = true;
}

void TArquivosConf::Assign(const TArquivosConf& o) {
    FPathSalvar = o.PathSalvar();
    FPathSchemas = o.PathSchemas();
    FIniServicos = o.IniServicos();
    Salvar = o.Salvar;
    AdicionarLiteral = o.AdicionarLiteral;
    SepararPorCNPJ = o.SepararPorCNPJ;
    SepararPorIE = o.SepararPorIE;
    SepararPorModelo = o.SepararPorModelo;
    SepararPorAno = o.SepararPorAno;
    SetSepararPorMes(o.SepararPorMes());
    SetSepararPorDia(o.SepararPorDia());
    DownloadDFe = o.DownloadDFe;
    OrdenacaoPath.Clear();
    for (int i = 0; i < o.OrdenacaoPath.Count(); ++i)
        OrdenacaoPath.New()->Item = o.OrdenacaoPath[i]->Item;
}

void TArquivosConf::GravarIni(TCustomIniFile& AIni) {
    const QString s = fpConfiguracoes->SessaoIni();
    if (s.isEmpty())
        return;
    AIni.WriteString(s, "PathSalvar", FPathSalvar);
    AIni.WriteString(s, "PathSchemas", FPathSchemas);
    AIni.WriteString(s, "IniServicos", FIniServicos);
    AIni.WriteBool(s, "SalvarArq", Salvar);
    AIni.WriteBool(s, "AdicionarLiteral", AdicionarLiteral);
    AIni.WriteBool(s, "SepararPorCNPJ", SepararPorCNPJ);
    AIni.WriteBool(s, "SepararPorIE", SepararPorIE);
    AIni.WriteBool(s, "SepararPorModelo", SepararPorModelo);
    AIni.WriteBool(s, "SepararPorAno", SepararPorAno);
    AIni.WriteBool(s, "SepararPorMes", FSepararPorMes);
    AIni.WriteBool(s, "SepararPorDia", FSepararPorDia);
    AIni.WriteString(s, "Download.PathDownload", DownloadDFe.PathDownload);
    AIni.WriteBool(s, "Download.SepararPorNome", DownloadDFe.SepararPorNome);
}

void TArquivosConf::LerIni(TCustomIniFile& AIni) {
    const QString s = fpConfiguracoes->SessaoIni();
    if (s.isEmpty())
        return;
    FPathSalvar = AIni.ReadString(s, "PathSalvar", FPathSalvar);
    FPathSchemas = AIni.ReadString(s, "PathSchemas", FPathSchemas);
    FIniServicos = AIni.ReadString(s, "IniServicos", FIniServicos);
    Salvar = AIni.ReadBool(s, "SalvarArq", Salvar);
    AdicionarLiteral = AIni.ReadBool(s, "AdicionarLiteral", AdicionarLiteral);
    SepararPorCNPJ = AIni.ReadBool(s, "SepararPorCNPJ", SepararPorCNPJ);
    SepararPorIE = AIni.ReadBool(s, "SepararPorIE", SepararPorIE);
    SepararPorModelo = AIni.ReadBool(s, "SepararPorModelo", SepararPorModelo);
    SepararPorAno = AIni.ReadBool(s, "SepararPorAno", SepararPorAno);
    SetSepararPorMes(AIni.ReadBool(s, "SepararPorMes", FSepararPorMes));
    SetSepararPorDia(AIni.ReadBool(s, "SepararPorDia", FSepararPorDia));
    DownloadDFe.PathDownload = AIni.ReadString(s, "Download.PathDownload", DownloadDFe.PathDownload);
    DownloadDFe.SepararPorNome = AIni.ReadBool(s, "Download.SepararPorNome", DownloadDFe.SepararPorNome);
}

QString TArquivosConf::GetPath(const QString& APath, const QString& ALiteral, const QString& CNPJ,
                               const QString& IE, const QDateTime& Data, const QString& ModeloDescr) {
    const QString dir = NomePasta(APath, ALiteral, CNPJ, IE, Data, ModeloDescr);
    conf::criarPasta(dir);
    return dir;
}

QString TArquivosConf::NomePasta(const QString& APath, const QString& ALiteral, const QString& CNPJ,
                                 const QString& IE, const QDateTime& Data, const QString& ModeloDescr) {
    QString dir = APath.isEmpty() ? PathSalvar() : APath;
    if (OrdenacaoPath.Count() == 0) {
        if (SepararPorCNPJ)
            OrdenacaoPath.New()->Item = TTagOrdenacaoPath::opCNPJ;
        if (SepararPorIE)
            OrdenacaoPath.New()->Item = TTagOrdenacaoPath::opIE;
        if (SepararPorModelo)
            OrdenacaoPath.New()->Item = TTagOrdenacaoPath::opModelo;
        if (SepararPorAno || FSepararPorMes || FSepararPorDia)
            OrdenacaoPath.New()->Item = TTagOrdenacaoPath::opData;
        if (AdicionarLiteral)
            OrdenacaoPath.New()->Item = TTagOrdenacaoPath::opLiteral;
    }
    for (int i = 0; i < OrdenacaoPath.Count(); ++i) {
        switch (OrdenacaoPath[i]->Item) {
        case TTagOrdenacaoPath::opCNPJ: {
            QString doc = dfe_util::onlyDigits(CNPJ);
            if (doc.isEmpty() && ssl())
                doc = dfe_util::onlyDigits(ssl()->CertCNPJ());
            if (!doc.isEmpty())
                dir = conf::anexarNivel(dir, doc);
            break;
        }
        case TTagOrdenacaoPath::opIE: {
            const QString ie = dfe_util::onlyDigits(IE);
            if (!ie.isEmpty())
                dir = conf::anexarNivel(dir, ie);
            break;
        }
        case TTagOrdenacaoPath::opModelo: {
            QString m = ModeloDescr;
            if (m.isEmpty() && fpConfiguracoes->NomeModeloDFe)
                m = fpConfiguracoes->NomeModeloDFe();
            dir = conf::anexarNivel(dir, m);
            break;
        }
        case TTagOrdenacaoPath::opData: {
            const QDate d = conf::agoraSeVazio(Data).date();
            const QString ano = d.toString(QStringLiteral("yyyy")), mes = d.toString(QStringLiteral("MM"));
            if (SepararPorAno)
                dir = conf::anexarNivel(dir, ano);
            if (FSepararPorMes) {
                dir = conf::anexarNivel(dir, SepararPorAno ? mes : ano + mes);
                if (FSepararPorDia)
                    dir = conf::anexarNivel(dir, d.toString(QStringLiteral("dd")));
            }
            break;
        }
        case TTagOrdenacaoPath::opLiteral:
            if (!ALiteral.isEmpty() && !QDir::cleanPath(dir).endsWith(ALiteral))
                dir = conf::anexarNivel(dir, ALiteral);
            break;
        case TTagOrdenacaoPath::opNenhum:
            break;
        }
    }
    return dir;
}

QString TArquivosConf::GetPathDownload(const QString& xNome, const QString& CNPJ, const QString& IE,
                                       const QDateTime& Data) {
    if (DownloadDFe.PathDownload.isEmpty())
        DownloadDFe.PathDownload = PathSalvar();
    QString inicio = DownloadDFe.PathDownload;
    if (DownloadDFe.SepararPorNome && !xNome.isEmpty())
        inicio = conf::anexarNivel(inicio, dfe_util::onlyLettersAndDigits(xNome));
    return GetPath(inicio, QStringLiteral("Down"), CNPJ, IE, Data, QString());
}

QString TArquivosConf::GetPathDownloadEvento(TRUVeTipoEvento tipoEvento, const QString& xNome,
                                             const QString& CNPJ, const QString& IE, const QDateTime& Data) {
    if (DownloadDFe.PathDownload.isEmpty())
        DownloadDFe.PathDownload = PathSalvar();
    QString inicio = DownloadDFe.PathDownload;
    if (DownloadDFe.SepararPorNome && !xNome.isEmpty())
        inicio = conf::anexarNivel(inicio, dfe_util::onlyLettersAndDigits(xNome));
    QString dir = GetPath(inicio, QStringLiteral("Evento"), CNPJ, IE, Data, QString());
    if (AdicionarLiteral) {
        dir = conf::anexarNivel(dir, RUVeDFeConversao::TpEventoToDescStr(tipoEvento));
        conf::criarPasta(dir);
    }
    return dir;
}
