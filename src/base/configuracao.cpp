#include "base/configuracao.h"

#include "base/globais.h"

#include <QFile>
#include <QSaveFile>
#include <QSettings>
#include <cerrno>
#include <cstring>
#include <sys/stat.h>

namespace {
// Valor no formato que o QSettings lê de volta igual: entre aspas quando tem separadores,
// comentário, aspas, barra invertida, brancos nas pontas ou quebras de linha.
QString valor_ini(const QString& v) {
    bool aspas = v != v.trimmed();
    for (QChar c : v)
        if (QStringLiteral(";,\"\\=#").contains(c) || c.unicode() < 0x20) aspas = true;
    if (!aspas) return v;
    QString r = QStringLiteral("\"");
    for (QChar c : v) {
        if (c == QLatin1Char('"') || c == QLatin1Char('\\'))
            r += QLatin1Char('\\') + QString(c);
        else if (c == QLatin1Char('\n'))
            r += QStringLiteral("\\n");
        else if (c == QLatin1Char('\r'))
            r += QStringLiteral("\\r");
        else if (c == QLatin1Char('\t'))
            r += QStringLiteral("\\t");
        else
            r += c;
    }
    return r + QLatin1Char('"');
}

QString secao_da_linha(const QString& linha) {
    const QString t = linha.trimmed();
    return t.startsWith(QLatin1Char('[')) && t.endsWith(QLatin1Char(']')) ? t.mid(1, t.size() - 2).trimmed()
                                                                          : QString();
}

QString chave_da_linha(const QString& linha) {
    const QString t = linha.trimmed();
    if (t.isEmpty() || t.startsWith(QLatin1Char(';')) || t.startsWith(QLatin1Char('#'))) return {};
    const int igual = t.indexOf(QLatin1Char('='));
    return igual > 0 ? t.left(igual).trimmed() : QString();
}

// Troca (ou acrescenta) a linha "nome=valor" da seção no texto; as outras linhas ficam como estão.
void troca_linha(QStringList& linhas, const QString& secao, const QString& nome, const QString& valor) {
    const QString nova = nome + QLatin1Char('=') + valor_ini(valor);
    int inicio = -1, ultima = -1;
    for (int i = 0; i < linhas.size(); ++i) {
        const QString s = secao_da_linha(linhas[i]);
        if (!s.isEmpty() || linhas[i].trimmed() == QLatin1String("[]")) {
            if (inicio >= 0) break;
            if (s.compare(secao, Qt::CaseInsensitive) == 0) inicio = ultima = i;
            continue;
        }
        if (inicio < 0) continue;
        if (chave_da_linha(linhas[i]).compare(nome, Qt::CaseInsensitive) == 0) {
            linhas[i] = nova;
            return;
        }
        if (!linhas[i].trimmed().isEmpty()) ultima = i;
    }
    if (inicio >= 0) {
        linhas.insert(ultima + 1, nova);
        return;
    }
    while (!linhas.isEmpty() && linhas.last().trimmed().isEmpty())
        linhas.removeLast();
    if (!linhas.isEmpty()) linhas << QString();
    linhas << QLatin1Char('[') + secao + QLatin1Char(']') << nova;
}
} // namespace

QString f_arquivo_configuracao() {
    return sessao().pasta_programa + QStringLiteral("quantara.conf");
}

QString f_configuracao(const QString& chave) {
    QSettings s(f_arquivo_configuracao(), QSettings::IniFormat);
    return s.value(chave).toString();
}

void grava_configuracao(const QString& chave, const QString& valor) {
    grava_chaves_configuracao({{chave, valor}});
}

QString grava_chaves_configuracao(const QList<QPair<QString, QString>>& valores) {
    QList<QPair<QString, QString>> mudados;
    for (const auto& [chave, valor] : valores)
        if (f_configuracao(chave) != valor) mudados << qMakePair(chave, valor);
    if (mudados.isEmpty()) return {};
    const QString arquivo = f_arquivo_configuracao();
    QByteArray conteudo;
    {
        QFile f(arquivo);
        if (f.exists() && !f.open(QIODevice::ReadOnly))
            return QStringLiteral("Não foi possível ler ") + arquivo + QStringLiteral(": ") + f.errorString();
        if (f.isOpen()) conteudo = f.readAll();
    }
    // Só as linhas das chaves mudadas são trocadas: comentários, ordem e fins de linha ficam.
    const bool crlf = conteudo.contains("\r\n");
    QString texto = QString::fromUtf8(conteudo);
    texto.remove(QLatin1Char('\r'));
    const bool fim_linha = texto.isEmpty() || texto.endsWith(QLatin1Char('\n'));
    if (texto.endsWith(QLatin1Char('\n'))) texto.chop(1);
    QStringList linhas = texto.isEmpty() ? QStringList() : texto.split(QLatin1Char('\n'));
    for (const auto& [chave, valor] : mudados) {
        const int barra = chave.indexOf(QLatin1Char('/'));
        const QString secao = barra > 0 ? chave.left(barra) : QStringLiteral("General");
        troca_linha(linhas, secao, chave.mid(barra + 1), valor);
    }
    QString saida = linhas.join(QLatin1Char('\n'));
    if (fim_linha) saida += QLatin1Char('\n');
    if (crlf) saida.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    QSaveFile f(arquivo);
    if (!f.open(QIODevice::WriteOnly)) return QStringLiteral("Não foi possível gravar ") + arquivo;
    f.write(saida.toUtf8());
    // O arquivo guarda senhas: só o dono lê e escreve.
    f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    if (!f.commit())
        return QStringLiteral("Não foi possível gravar ") + arquivo + QStringLiteral(": ") + f.errorString();
    return {};
}

QString protege_configuracao() {
    const QByteArray caminho = QFile::encodeName(f_arquivo_configuracao());
    struct stat st {};
    if (::stat(caminho.constData(), &st) != 0 || (st.st_mode & 077) == 0) return {};
    if (::chmod(caminho.constData(), 0600) == 0) return {};
    const int codigo = errno;
    return QStringLiteral("Atenção: não foi possível deixar ") + f_arquivo_configuracao() +
           QStringLiteral(" só para o dono (") + QString::fromLocal8Bit(std::strerror(codigo)) +
           QStringLiteral("); o arquivo guarda senhas: acerte as permissões (chmod 600).");
}

QString f_arquivo_log_erro() {
    return sessao().pasta_programa + QStringLiteral("_erro_tabela_bloqueada.txt");
}
