<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
  <context>
    <name>ActionMgr</name>
    <message>
      <source>%1 information</source>
      <translation>%1信息</translation>
    </message>
    <message>
      <source>%1 switch to telephone voice automatically</source>
      <translation>%1自动切换到电话语音</translation>
    </message>
    <message>
      <source>About</source>
      <translation>关于</translation>
    </message>
    <message>
      <source>Advanced Options</source>
      <translation>高级选项</translation>
    </message>
    <message>
      <source>Allow chat</source>
      <translation>允许聊天</translation>
    </message>
    <message>
      <source>Allow others to jion the %1</source>
      <translation>允许他人加入%1</translation>
    </message>
    <message>
      <source>Allowed to speak</source>
      <translation>允许发言</translation>
    </message>
    <message>
      <source>Announce</source>
      <translation>公告</translation>
    </message>
    <message>
      <source>Answers</source>
      <translation>答疑</translation>
    </message>
    <message>
      <source>Attendees can choose the UI to follow with the %1 or not</source>
      <translation>参会者可选择是否跟随%1的界面</translation>
    </message>
    <message>
      <source>Background music setting</source>
      <translation>背景音乐设置</translation>
    </message>
    <message>
      <source>Become a %1</source>
      <translation>成为%1</translation>
    </message>
    <message>
      <source>Bridge screen share</source>
      <translation>桥接屏幕共享</translation>
    </message>
    <message>
      <source>Camera Settings</source>
      <translation>摄像头设置</translation>
    </message>
    <message>
      <source>Cancel the request</source>
      <translation>取消申请</translation>
    </message>
    <message>
      <source>Change UI Style</source>
      <translation>切换界面风格</translation>
    </message>
    <message>
      <source>Change nickname</source>
      <translation>修改昵称</translation>
    </message>
    <message>
      <source>Chat</source>
      <translation>聊天</translation>
    </message>
    <message>
      <source>Chat shield management</source>
      <translation>聊天屏蔽管理</translation>
    </message>
    <message>
      <source>Close the camera</source>
      <translation>关闭摄像头</translation>
    </message>
    <message>
      <source>Common Problems</source>
      <translation>常见问题</translation>
    </message>
    <message>
      <source>Create a whiteboard</source>
      <translation>新建白板</translation>
    </message>
    <message>
      <source>Create doc presentation by photo</source>
      <translation>拍照创建文档演示</translation>
    </message>
    <message>
      <source>Disable local video feature</source>
      <translation>禁用本地视频功能</translation>
    </message>
    <message>
      <source>Document and whiteboard</source>
      <translation>文档和白板</translation>
    </message>
    <message>
      <source>Documents</source>
      <translation>文档</translation>
    </message>
    <message>
      <source>Enable local video feature</source>
      <translation>启用本地视频功能</translation>
    </message>
    <message>
      <source>End the %1</source>
      <translation>结束%1</translation>
    </message>
    <message>
      <source>Exit Full Screen</source>
      <translation>退出全屏</translation>
    </message>
    <message>
      <source>Follow</source>
      <translation>跟随</translation>
    </message>
    <message>
      <source>Forbid chat and delete records</source>
      <translation>禁止聊天并删除记录</translation>
    </message>
    <message>
      <source>Full screen</source>
      <translation>全屏</translation>
    </message>
    <message>
      <source>Generate applause</source>
      <translation>鼓掌</translation>
    </message>
    <message>
      <source>Get my system status</source>
      <translation>获取我的系统状态</translation>
    </message>
    <message>
      <source>Get user's system status</source>
      <translation>获取用户的系统状态</translation>
    </message>
    <message>
      <source>Hang up</source>
      <translation>挂断</translation>
    </message>
    <message>
      <source>Hang up the phone</source>
      <translation>挂断电话</translation>
    </message>
    <message>
      <source>Hang up the phone, and use computer headsets</source>
      <translation>挂断电话，改用电脑耳机</translation>
    </message>
    <message>
      <source>Hide float main video</source>
      <translation>隐藏浮动主视频</translation>
    </message>
    <message>
      <source>Hide the %1 window for screenshots</source>
      <translation>截图时隐藏%1窗口</translation>
    </message>
    <message>
      <source>Hide virtual member</source>
      <translation>隐藏虚拟成员</translation>
    </message>
    <message>
      <source>HotKey Setting</source>
      <translation>热键设置</translation>
    </message>
    <message>
      <source>Iinvite out the %1</source>
      <translation>请出%1</translation>
    </message>
    <message>
      <source>Import a whiteboard</source>
      <translation>导入白板</translation>
    </message>
    <message>
      <source>Info.</source>
      <translation>信息</translation>
    </message>
    <message>
      <source>Invite Others</source>
      <translation>邀请他人</translation>
    </message>
    <message>
      <source>Invite the other to join the %1 by call or message</source>
      <translation>通过呼叫或短信邀请对方加入%1</translation>
    </message>
    <message>
      <source>Keep all attendees' UI the same with %1</source>
      <translation>所有参会者的界面与%1保持一致</translation>
    </message>
    <message>
      <source>Language Setting</source>
      <translation>语言设置</translation>
    </message>
    <message>
      <source>Leave the %1</source>
      <translation>离开%1</translation>
    </message>
    <message>
      <source>Let UI follow the %1</source>
      <translation>界面跟随%1</translation>
    </message>
    <message>
      <source>Live</source>
      <translation>直播</translation>
    </message>
    <message>
      <source>Lock Door</source>
      <translation>锁定房间</translation>
    </message>
    <message>
      <source>Main Video</source>
      <translation>主视频</translation>
    </message>
    <message>
      <source>Media Sharing</source>
      <translation>媒体共享</translation>
    </message>
    <message>
      <source>Mute All</source>
      <translation>全体静音</translation>
    </message>
    <message>
      <source>Net disk</source>
      <translation>网盘</translation>
    </message>
    <message>
      <source>Open Doc</source>
      <translation>打开文档</translation>
    </message>
    <message>
      <source>Open company netdisk file</source>
      <translation>打开企业网盘文件</translation>
    </message>
    <message>
      <source>Open netdisk document </source>
      <translation>打开网盘文档 </translation>
    </message>
    <message>
      <source>Open the camera</source>
      <translation>打开摄像头</translation>
    </message>
    <message>
      <source>Open user netdisk file</source>
      <translation>打开个人网盘文件</translation>
    </message>
    <message>
      <source>Operation Book</source>
      <translation>操作手册</translation>
    </message>
    <message>
      <source>Ouput %1 to the bridge</source>
      <translation>向桥接输出%1</translation>
    </message>
    <message>
      <source>Permission Setting</source>
      <translation>权限设置</translation>
    </message>
    <message>
      <source>Private chat</source>
      <translation>私聊</translation>
    </message>
    <message>
      <source>Problem Feedback</source>
      <translation>问题反馈</translation>
    </message>
    <message>
      <source>Recording</source>
      <translation>录制</translation>
    </message>
    <message>
      <source>Refuse the request</source>
      <translation>拒绝申请</translation>
    </message>
    <message>
      <source>Remote audio &amp; video setting</source>
      <translation>远程音视频设置</translation>
    </message>
    <message>
      <source>Request to speak</source>
      <translation>申请发言</translation>
    </message>
    <message>
      <source>Role</source>
      <translation>角色</translation>
    </message>
    <message>
      <source>Role description</source>
      <translation>角色说明</translation>
    </message>
    <message>
      <source>Roll Call</source>
      <translation>点名</translation>
    </message>
    <message>
      <source>Save documents</source>
      <translation>保存文档</translation>
    </message>
    <message>
      <source>Screen Sharing</source>
      <translation>屏幕共享</translation>
    </message>
    <message>
      <source>Screen sharing</source>
      <translation>屏幕共享</translation>
    </message>
    <message>
      <source>Set as the primary video</source>
      <translation>设为主视频</translation>
    </message>
    <message>
      <source>Set main video</source>
      <translation>设置主视频</translation>
    </message>
    <message>
      <source>Set to %1</source>
      <translation>设为%1</translation>
    </message>
    <message>
      <source>Setting the permission</source>
      <translation>设置权限</translation>
    </message>
    <message>
      <source>Show virtual member</source>
      <translation>显示虚拟成员</translation>
    </message>
    <message>
      <source>Stop others to join the %1</source>
      <translation>禁止他人加入%1</translation>
    </message>
    <message>
      <source>Stop speaking</source>
      <translation>停止发言</translation>
    </message>
    <message>
      <source>Switch to telephone voice</source>
      <translation>切换到电话语音</translation>
    </message>
    <message>
      <source>System Setting</source>
      <translation>系统设置</translation>
    </message>
    <message>
      <source>Take back %1</source>
      <translation>收回%1</translation>
    </message>
    <message>
      <source>To be %1</source>
      <translation>成为%1</translation>
    </message>
    <message>
      <source>Transfer as %1</source>
      <translation>转为%1</translation>
    </message>
    <message>
      <source>UI follows</source>
      <translation>界面跟随</translation>
    </message>
    <message>
      <source>UI free</source>
      <translation>界面自由</translation>
    </message>
    <message>
      <source>Unlock Door</source>
      <translation>解锁房间</translation>
    </message>
    <message>
      <source>Videos</source>
      <translation>视频</translation>
    </message>
    <message>
      <source>Voice Settings</source>
      <translation>语音设置</translation>
    </message>
    <message>
      <source>Vote</source>
      <translation>投票</translation>
    </message>
    <message>
      <source>Watch the %1 of the bridge</source>
      <translation>观看桥接的%1</translation>
    </message>
    <message>
      <source>Whiteboard</source>
      <translation>白板</translation>
    </message>
  </context>
  <context>
    <name>AutoExitMeetConfirmDlg</name>
    <message>
      <source>%1 minutes</source>
      <translation>%1分钟</translation>
    </message>
    <message>
      <source>%2 seconds</source>
      <translation>%2秒</translation>
    </message>
    <message>
      <source>As a long time with no operation,"%1" later the %2 will exit automatically!</source>
      <translation>由于长时间无操作，"%1"后%2将自动退出！</translation>
    </message>
    <message>
      <source>Continue</source>
      <translation>继续</translation>
    </message>
    <message>
      <source>Countdown to exit</source>
      <translation>退出倒计时</translation>
    </message>
    <message>
      <source>Leave immediately</source>
      <translation>立即离开</translation>
    </message>
  </context>
  <context>
    <name>CEnumWndDlg</name>
    <message>
      <source>Select the program you want to share</source>
      <translation>选择要共享的程序</translation>
    </message>
    <message>
      <source>Start share</source>
      <translation>开始共享</translation>
    </message>
  </context>
  <context>
    <name>CMainTitleBar</name>
    <message>
      <source>Close</source>
      <translation>关闭</translation>
    </message>
    <message>
      <source>Maximize</source>
      <translation>最大化</translation>
    </message>
    <message>
      <source>Minimize</source>
      <translation>最小化</translation>
    </message>
    <message>
      <source>Restoration</source>
      <translation>还原</translation>
    </message>
    <message>
      <source>Set</source>
      <translation>设置</translation>
    </message>
  </context>
  <context>
    <name>CShareAreaDlg</name>
    <message>
      <source>Here resizable.</source>
      <translation>可在此调整大小。</translation>
    </message>
    <message>
      <source>Sharing</source>
      <translation>共享中</translation>
    </message>
  </context>
  <context>
    <name>CShareQRCode</name>
    <message>
      <source>Successfully copied it to windows Clipboard.</source>
      <translation>已成功复制到剪贴板。</translation>
    </message>
    <message>
      <source>Url:%1</source>
      <translation>链接：%1</translation>
    </message>
  </context>
  <context>
    <name>CheckInDlg</name>
    <message>
      <source>"XXX"</source>
      <translation>"XXX"</translation>
    </message>
    <message>
      <source>00:00</source>
      <translation>00:00</translation>
    </message>
    <message>
      <source>Response</source>
      <translation>应答</translation>
    </message>
    <message>
      <source>Roll call</source>
      <translation>点名</translation>
    </message>
    <message>
      <source>Roll call now, please click "response" button.</source>
      <translation>正在点名，请点击"应答"按钮。</translation>
    </message>
    <message>
      <source>Roll-call duration:</source>
      <translation>点名时长：</translation>
    </message>
  </context>
  <context>
    <name>DlgNet</name>
    <message>
      <source>%1 delay &lt;10ms</source>
      <translation>%1延时&lt;10ms</translation>
    </message>
    <message>
      <source>%1 delay =%2ms</source>
      <translation>%1延时=%2ms</translation>
    </message>
    <message>
      <source>%1 time out!</source>
      <translation>%1超时！</translation>
    </message>
    <message>
      <source>CPU utilization</source>
      <translation>CPU使用率</translation>
    </message>
    <message>
      <source>Net Status</source>
      <translation>网络状态</translation>
    </message>
    <message>
      <source>Network is good</source>
      <translation>网络良好</translation>
    </message>
    <message>
      <source>Network is great</source>
      <translation>网络极好</translation>
    </message>
    <message>
      <source>Network is midding</source>
      <translation>网络一般</translation>
    </message>
    <message>
      <source>Network is poor</source>
      <translation>网络较差</translation>
    </message>
    <message>
      <source>Network is unusable</source>
      <translation>网络不可用</translation>
    </message>
    <message>
      <source>Networking:%1,%2,%3</source>
      <translation>网络：%1，%2，%3</translation>
    </message>
    <message>
      <source>Please check your network</source>
      <translation>请检查您的网络</translation>
    </message>
    <message>
      <source>Please connect net by wired,Don't use wireless WIFI</source>
      <translation>请使用有线网络，不要使用无线WIFI</translation>
    </message>
    <message>
      <source>Please improve network bandwidth</source>
      <translation>请提高网络带宽</translation>
    </message>
    <message>
      <source>TCP</source>
      <translation>TCP</translation>
    </message>
    <message>
      <source>TextLabel</source>
      <translation>文本</translation>
    </message>
    <message>
      <source>The %1 can be used normally</source>
      <translation>%1可以正常使用</translation>
    </message>
    <message>
      <source>UDP</source>
      <translation>UDP</translation>
    </message>
    <message>
      <source>WIFI</source>
      <translation>WIFI</translation>
    </message>
    <message>
      <source>Wired</source>
      <translation>有线</translation>
    </message>
    <message>
      <source>more&gt;&gt;</source>
      <translation>更多&gt;&gt;</translation>
    </message>
  </context>
  <context>
    <name>ExitDlg</name>
    <message>
      <source>Are you sure, you wanna end this %1?</source>
      <translation>确定要结束本次%1吗？</translation>
    </message>
    <message>
      <source>Are you sure, you wanna leave this %1?</source>
      <translation>确定要离开本次%1吗？</translation>
    </message>
    <message>
      <source>As long time with no operation,  your program has been disconnected with the %1!</source>
      <translation>由于长时间无操作，您的程序已与%1断开连接！</translation>
    </message>
    <message>
      <source>As long time with no operation, the %1 ends automatically!</source>
      <translation>由于长时间无操作，%1已自动结束！</translation>
    </message>
    <message>
      <source>End the %1</source>
      <translation>结束%1</translation>
    </message>
    <message>
      <source>Ending the %1 failed!(%2), exit whether or not ?</source>
      <translation>结束%1失败！(%2)，是否仍要退出？</translation>
    </message>
    <message>
      <source>Error</source>
      <translation>错误</translation>
    </message>
    <message>
      <source>Leave the %1</source>
      <translation>离开%1</translation>
    </message>
    <message>
      <source>Logining failed</source>
      <translation>登录失败</translation>
    </message>
    <message>
      <source>Network anomalies, the %1 ends automatically!</source>
      <translation>网络异常，%1自动结束！</translation>
    </message>
    <message>
      <source>Please don't use the same account login %1, others can exit the web account, use %2 entrance links!</source>
      <translation>请不要使用同一账号登录%1，其他人可退出网页账号，使用%2入口链接！</translation>
    </message>
    <message>
      <source>Please select your operation:</source>
      <translation>请选择您的操作：</translation>
    </message>
    <message>
      <source>Reason:</source>
      <translation>原因：</translation>
    </message>
    <message>
      <source>Save documents(whitboard, docs, chat, questions)</source>
      <translation>保存文档（白板、文档、聊天、问答）</translation>
    </message>
    <message>
      <source>Sorry, there is not enough seats, please contact the %1 of the %2!</source>
      <translation>抱歉，席位已满，请联系%2的%1！</translation>
    </message>
    <message>
      <source>The %1 is alread over</source>
      <translation>%1已经结束</translation>
    </message>
    <message>
      <source>The %1 is ended by "%2".</source>
      <translation>%1已被"%2"结束。</translation>
    </message>
    <message>
      <source>The %1 is over.</source>
      <translation>%1已结束。</translation>
    </message>
    <message>
      <source>The host hung up the phone, the %1 ends automatically!</source>
      <translation>主持人挂断了电话，%1自动结束！</translation>
    </message>
    <message>
      <source>To:</source>
      <translation>发给：</translation>
    </message>
    <message>
      <source>You have been invited out the %1.</source>
      <translation>您已被请出%1。</translation>
    </message>
    <message>
      <source>Your account are logining in elsewhere, you are forced to exit!</source>
      <translation>您的账号在别处登录，您被迫退出！</translation>
    </message>
    <message>
      <source>cancel</source>
      <translation>取消</translation>
    </message>
    <message>
      <source>ok</source>
      <translation>确定</translation>
    </message>
    <message>
      <source>set</source>
      <translation>设置</translation>
    </message>
  </context>
  <context>
    <name>HotKeySet</name>
    <message>
      <source>Register Fail!</source>
      <translation>注册失败！</translation>
    </message>
    <message>
      <source>Register Success!</source>
      <translation>注册成功！</translation>
    </message>
  </context>
  <context>
    <name>IMRecvTexthEdit</name>
    <message>
      <source>Clear</source>
      <translation>清屏</translation>
    </message>
    <message>
      <source>Del</source>
      <translation>删除</translation>
    </message>
    <message>
      <source>Export IM</source>
      <translation>导出聊天记录</translation>
    </message>
    <message>
      <source>Pass im</source>
      <translation>通过审核</translation>
    </message>
  </context>
  <context>
    <name>IMUI</name>
    <message>
      <source>%1 awarded anchor %2 yuan</source>
      <translation>%1打赏主播%2元</translation>
    </message>
    <message>
      <source>All</source>
      <translation>所有人</translation>
    </message>
    <message>
      <source>All Mute</source>
      <translation>全体禁言</translation>
    </message>
    <message>
      <source>Allow "%1" to chat failed! (%2)</source>
      <translation>允许"%1"聊天失败！(%2)</translation>
    </message>
    <message>
      <source>Allow "%1" to chat success!</source>
      <translation>已允许"%1"聊天！</translation>
    </message>
    <message>
      <source>Cancel</source>
      <translation>取消</translation>
    </message>
    <message>
      <source>Chat</source>
      <translation>聊天</translation>
    </message>
    <message>
      <source>Chat Log</source>
      <translation>聊天记录</translation>
    </message>
    <message>
      <source>Ctrl+Enter</source>
      <translation>Ctrl+Enter</translation>
    </message>
    <message>
      <source>Currently not allowed to send %1, Please enter again.</source>
      <translation>当前不允许发送%1，请重新输入。</translation>
    </message>
    <message>
      <source>Enter</source>
      <translation>Enter</translation>
    </message>
    <message>
      <source>Export IM</source>
      <translation>导出聊天记录</translation>
    </message>
    <message>
      <source>Failed to delete msg(%1)!</source>
      <translation>删除消息失败(%1)！</translation>
    </message>
    <message>
      <source>Failed to send msg(%1)
reason:%2</source>
      <translation>发送消息失败(%1)
原因：%2</translation>
    </message>
    <message>
      <source>Forbid "%1" chat failed! (%2)</source>
      <translation>禁止"%1"聊天失败！(%2)</translation>
    </message>
    <message>
      <source>Forbid "%1" chat success!</source>
      <translation>已禁止"%1"聊天！</translation>
    </message>
    <message>
      <source>Host</source>
      <translation>主持人</translation>
    </message>
    <message>
      <source>Html (*.html)</source>
      <translation>Html (*.html)</translation>
    </message>
    <message>
      <source>Im of local and server will be cleared, Yes to clear?</source>
      <translation>本地和服务器的聊天记录都将被清除，确定清除吗？</translation>
    </message>
    <message>
      <source>Need check</source>
      <translation>需审核</translation>
    </message>
    <message>
      <source>Picture</source>
      <translation>图片</translation>
    </message>
    <message>
      <source>Please use phone to get red packets.</source>
      <translation>请使用手机领取红包。</translation>
    </message>
    <message>
      <source>Question</source>
      <translation>提问</translation>
    </message>
    <message>
      <source>Resend</source>
      <translation>重发</translation>
    </message>
    <message>
      <source>Select an expression</source>
      <translation>选择表情</translation>
    </message>
    <message>
      <source>Send content cannot be empty, Please enter again.</source>
      <translation>发送内容不能为空，请重新输入。</translation>
    </message>
    <message>
      <source>Send(&amp;s)</source>
      <translation>发送(&amp;S)</translation>
    </message>
    <message>
      <source>System message %1:
%2</source>
      <translation>系统消息 %1：
%2</translation>
    </message>
    <message>
      <source>Talk to everyone</source>
      <translation>对所有人说</translation>
    </message>
    <message>
      <source>Tips</source>
      <translation>提示</translation>
    </message>
    <message>
      <source>URL</source>
      <translation>链接</translation>
    </message>
    <message>
      <source>You have been allowed to chat.</source>
      <translation>您已被允许聊天。</translation>
    </message>
    <message>
      <source>You have been forbidden chat.</source>
      <translation>您已被禁止聊天。</translation>
    </message>
    <message>
      <source>Your content is too long, Please enter again.</source>
      <translation>您的内容过长，请重新输入。</translation>
    </message>
    <message>
      <source>processing...</source>
      <translation>处理中...</translation>
    </message>
  </context>
  <context>
    <name>ImForbidMgrDlg</name>
    <message>
      <source>Close</source>
      <translation>关闭</translation>
    </message>
    <message>
      <source>Forbid chat Management</source>
      <translation>禁言管理</translation>
    </message>
    <message>
      <source>NikeName</source>
      <translation>昵称</translation>
    </message>
    <message>
      <source>Operation</source>
      <translation>操作</translation>
    </message>
    <message>
      <source>Remove</source>
      <translation>移除</translation>
    </message>
    <message>
      <source>Remove all</source>
      <translation>全部移除</translation>
    </message>
    <message>
      <source>list persons of forbidden chat：</source>
      <translation>禁言人员列表：</translation>
    </message>
  </context>
  <context>
    <name>KVideoUI</name>
    <message>
      <source>load...</source>
      <translation>加载中...</translation>
    </message>
  </context>
  <context>
    <name>LV_MediaToolbar</name>
    <message>
      <source>Media manager</source>
      <translation>媒体管理</translation>
    </message>
    <message>
      <source>Stop play</source>
      <translation>停止播放</translation>
    </message>
  </context>
  <context>
    <name>LV_ScreenItem</name>
    <message>
      <source>Please minimize the main window and continue to screen share</source>
      <translation>请最小化主窗口后继续屏幕共享</translation>
    </message>
  </context>
  <context>
    <name>LiveView</name>
    <message>
      <source>Bottom</source>
      <translation>置底</translation>
    </message>
    <message>
      <source>Delete</source>
      <translation>删除</translation>
    </message>
    <message>
      <source>Modify</source>
      <translation>修改</translation>
    </message>
    <message>
      <source>Top</source>
      <translation>置顶</translation>
    </message>
  </context>
  <context>
    <name>LoginDlg</name>
    <message>
      <source>%1 disconnect for exception!</source>
      <translation>%1异常断开！</translation>
    </message>
    <message>
      <source>Leave</source>
      <translation>离开</translation>
    </message>
    <message>
      <source>Login in successfully!</source>
      <translation>登录成功！</translation>
    </message>
    <message>
      <source>Login in the %1...</source>
      <translation>正在登录%1...</translation>
    </message>
    <message>
      <source>Logining failed(%1)!</source>
      <translation>登录失败(%1)！</translation>
    </message>
    <message>
      <source>Logining failed(%1), %2 seconds later retry!</source>
      <translation>登录失败(%1)，%2秒后重试！</translation>
    </message>
    <message>
      <source>Logining in the %1</source>
      <translation>正在登录%1</translation>
    </message>
    <message>
      <source>Logining in the %1...</source>
      <translation>正在登录%1...</translation>
    </message>
    <message>
      <source>Relogin</source>
      <translation>重新登录</translation>
    </message>
  </context>
  <context>
    <name>LuckDrawDlg</name>
    <message>
      <source>Auto luck draw when the countdown has ended</source>
      <translation>倒计时结束后自动抽奖</translation>
    </message>
    <message>
      <source>Failed to add members(%1)</source>
      <translation>添加成员失败(%1)</translation>
    </message>
    <message>
      <source>Failed to clear members(%1)</source>
      <translation>清空成员失败(%1)</translation>
    </message>
    <message>
      <source>Failed to luck draw(%1)</source>
      <translation>抽奖失败(%1)</translation>
    </message>
    <message>
      <source>Failed to set luck draw cfg(%1)</source>
      <translation>设置抽奖配置失败(%1)</translation>
    </message>
    <message>
      <source>List manage</source>
      <translation>名单管理</translation>
    </message>
    <message>
      <source>List:</source>
      <translation>名单：</translation>
    </message>
    <message>
      <source>Live list(Num:%1)</source>
      <translation>直播名单(人数:%1)</translation>
    </message>
    <message>
      <source>Live list(Num:0)</source>
      <translation>直播名单(人数:0)</translation>
    </message>
    <message>
      <source>Local list(Num:%1)</source>
      <translation>本地名单(人数:%1)</translation>
    </message>
    <message>
      <source>Local list(Num:0)</source>
      <translation>本地名单(人数:0)</translation>
    </message>
    <message>
      <source>Luck draw</source>
      <translation>抽奖</translation>
    </message>
    <message>
      <source>Luckdraw</source>
      <translation>抽奖</translation>
    </message>
    <message>
      <source>Name:</source>
      <translation>名称：</translation>
    </message>
    <message>
      <source>Prize:%1</source>
      <translation>奖品：%1</translation>
    </message>
    <message>
      <source>Save</source>
      <translation>保存</translation>
    </message>
    <message>
      <source>Successed to set luck draw cfg</source>
      <translation>抽奖配置设置成功</translation>
    </message>
    <message>
      <source>Tips</source>
      <translation>提示</translation>
    </message>
    <message>
      <source>cdtime:</source>
      <translation>倒计时：</translation>
    </message>
    <message>
      <source>count:</source>
      <translation>人数：</translation>
    </message>
  </context>
  <context>
    <name>LuckDrawMemExcel</name>
    <message>
      <source>Closing file</source>
      <translation>正在关闭文件</translation>
    </message>
    <message>
      <source>Done</source>
      <translation>完成</translation>
    </message>
    <message>
      <source>Excel invalid!</source>
      <translation>Excel无效！</translation>
    </message>
    <message>
      <source>Excel no data!</source>
      <translation>Excel中没有数据！</translation>
    </message>
    <message>
      <source>Excel not exists!</source>
      <translation>Excel不存在！</translation>
    </message>
    <message>
      <source>Failed to create excel!</source>
      <translation>创建Excel失败！</translation>
    </message>
    <message>
      <source>Failed to save excel!</source>
      <translation>保存Excel失败！</translation>
    </message>
    <message>
      <source>Failed to start excel application!</source>
      <translation>启动Excel程序失败！</translation>
    </message>
    <message>
      <source>Opening excel</source>
      <translation>正在打开Excel</translation>
    </message>
    <message>
      <source>Reading data</source>
      <translation>正在读取数据</translation>
    </message>
    <message>
      <source>Reading sheet of excel</source>
      <translation>正在读取Excel工作表</translation>
    </message>
  </context>
  <context>
    <name>LuckDrawMemberDlg</name>
    <message>
      <source>Clear</source>
      <translation>清屏</translation>
    </message>
    <message>
      <source>Critical</source>
      <translation>严重错误</translation>
    </message>
    <message>
      <source>Download temp</source>
      <translation>下载模板</translation>
    </message>
    <message>
      <source>Download to...</source>
      <translation>下载到...</translation>
    </message>
    <message>
      <source>Excel File(*.xlsx)</source>
      <translation>Excel文件(*.xlsx)</translation>
    </message>
    <message>
      <source>Export</source>
      <translation>导出</translation>
    </message>
    <message>
      <source>Export to...</source>
      <translation>导出到...</translation>
    </message>
    <message>
      <source>Exported</source>
      <translation>已导出</translation>
    </message>
    <message>
      <source>Exported(%1)</source>
      <translation>已导出(%1)</translation>
    </message>
    <message>
      <source>Failed to download excel file!</source>
      <translation>下载Excel文件失败！</translation>
    </message>
    <message>
      <source>Failed to export members (%1)</source>
      <translation>导出成员失败(%1)</translation>
    </message>
    <message>
      <source>Failed to upload members (%1)</source>
      <translation>上传成员失败(%1)</translation>
    </message>
    <message>
      <source>Joined: %1</source>
      <translation>已加入：%1</translation>
    </message>
    <message>
      <source>Member manage</source>
      <translation>成员管理</translation>
    </message>
    <message>
      <source>Name</source>
      <translation>姓名</translation>
    </message>
    <message>
      <source>No data, Please check excel!</source>
      <translation>没有数据，请检查Excel！</translation>
    </message>
    <message>
      <source>Number</source>
      <translation>号码</translation>
    </message>
    <message>
      <source>Page down</source>
      <translation>下一页</translation>
    </message>
    <message>
      <source>Page up</source>
      <translation>上一页</translation>
    </message>
    <message>
      <source>Please choose another path.</source>
      <translation>请选择其他路径。</translation>
    </message>
    <message>
      <source>Processing...</source>
      <translation>处理中...</translation>
    </message>
    <message>
      <source>Successed to download excel file!</source>
      <translation>下载Excel文件成功！</translation>
    </message>
    <message>
      <source>TextLabel</source>
      <translation>文本</translation>
    </message>
    <message>
      <source>Tips</source>
      <translation>提示</translation>
    </message>
    <message>
      <source>Upload</source>
      <translation>上传</translation>
    </message>
    <message>
      <source>Upload file</source>
      <translation>上传文件</translation>
    </message>
    <message>
      <source>Uploaded: %1</source>
      <translation>已上传：%1</translation>
    </message>
    <message>
      <source>current already has exporting</source>
      <translation>当前已有导出在进行</translation>
    </message>
    <message>
      <source>current already has uoloading</source>
      <translation>当前已有上传在进行</translation>
    </message>
  </context>
  <context>
    <name>LuckDrawRsltDlg</name>
    <message>
      <source>Congratulations</source>
      <translation>恭喜</translation>
    </message>
    <message>
      <source>Prize: </source>
      <translation>奖品：</translation>
    </message>
    <message>
      <source>name</source>
      <translation>姓名</translation>
    </message>
    <message>
      <source>number</source>
      <translation>号码</translation>
    </message>
  </context>
  <context>
    <name>MainBtnsWidget</name>
    <message>
      <source>Lucky Draw</source>
      <translation>抽奖</translation>
    </message>
    <message>
      <source>Questions</source>
      <translation>问答</translation>
    </message>
    <message>
      <source>Reward</source>
      <translation>打赏</translation>
    </message>
    <message>
      <source>Roll Call</source>
      <translation>点名</translation>
    </message>
    <message>
      <source>Vote and Ask</source>
      <translation>投票问卷</translation>
    </message>
  </context>
  <context>
    <name>MainControlWidget</name>
    <message>
      <source>Add media</source>
      <translation>添加媒体</translation>
    </message>
    <message>
      <source>Add picture</source>
      <translation>添加图片</translation>
    </message>
    <message>
      <source>Add text</source>
      <translation>添加文字</translation>
    </message>
    <message>
      <source>Application sharing</source>
      <translation>程序共享</translation>
    </message>
    <message>
      <source>Area sharing</source>
      <translation>区域共享</translation>
    </message>
    <message>
      <source>BroadCastPage</source>
      <translation>直播页</translation>
    </message>
    <message>
      <source>Do you want to generate a playback video for this live broadcast?</source>
      <translation>是否为本次直播生成回放视频？</translation>
    </message>
    <message>
      <source>Image files (*.jpg *.png *.bmp)</source>
      <translation>图片文件 (*.jpg *.png *.bmp)</translation>
    </message>
    <message>
      <source>Open the image file</source>
      <translation>打开图片文件</translation>
    </message>
    <message>
      <source>Screen sharing</source>
      <translation>屏幕共享</translation>
    </message>
    <message>
      <source>Start</source>
      <translation>开始</translation>
    </message>
    <message>
      <source>Stop</source>
      <translation>停止</translation>
    </message>
    <message>
      <source>Stop sharing</source>
      <translation>停止共享</translation>
    </message>
    <message>
      <source>TextLabel</source>
      <translation>文本</translation>
    </message>
    <message>
      <source>Tips</source>
      <translation>提示</translation>
    </message>
    <message>
      <source>start broadcast failed!(%1)</source>
      <translation>开始直播失败！(%1)</translation>
    </message>
    <message>
      <source>stop broadcast failed!(%1)</source>
      <translation>停止直播失败！(%1)</translation>
    </message>
  </context>
  <context>
    <name>MediaMgrDlg</name>
    <message>
      <source>Add media</source>
      <translation>添加媒体</translation>
    </message>
    <message>
      <source>Common format(*.avi *.mp4 *.flv *.wmv *.mkv *.mov *.3gp *.mp3 *.wma *.wav);;All files(*.*)</source>
      <translation>常用格式(*.avi *.mp4 *.flv *.wmv *.mkv *.mov *.3gp *.mp3 *.wma *.wav);;所有文件(*.*)</translation>
    </message>
    <message>
      <source>Data anomalies!</source>
      <translation>数据异常！</translation>
    </message>
    <message>
      <source>Errcode:%1</source>
      <translation>错误码：%1</translation>
    </message>
    <message>
      <source>Failed to play file:%1,reason:%2.</source>
      <translation>播放文件失败：%1，原因：%2。</translation>
    </message>
    <message>
      <source>List cycle</source>
      <translation>列表循环</translation>
    </message>
    <message>
      <source>Media manager</source>
      <translation>媒体管理</translation>
    </message>
    <message>
      <source>Open the file failed!</source>
      <translation>打开文件失败！</translation>
    </message>
    <message>
      <source>Open the media file</source>
      <translation>打开媒体文件</translation>
    </message>
    <message>
      <source>Order</source>
      <translation>顺序播放</translation>
    </message>
    <message>
      <source>Single</source>
      <translation>单曲播放</translation>
    </message>
    <message>
      <source>Single cycle</source>
      <translation>单曲循环</translation>
    </message>
    <message>
      <source>Tips</source>
      <translation>提示</translation>
    </message>
    <message>
      <source>Unsupported file format!</source>
      <translation>不支持的文件格式！</translation>
    </message>
  </context>
  <context>
    <name>MeetingApp</name>
    <message>
      <source>Microsoft yahei</source>
      <translation>微软雅黑</translation>
    </message>
  </context>
  <context>
    <name>MemberList</name>
    <message>
      <source>Allowed to speak</source>
      <translation>允许发言</translation>
    </message>
    <message>
      <source>Cancel speaking request</source>
      <translation>取消发言申请</translation>
    </message>
    <message>
      <source>Close the camera</source>
      <translation>关闭摄像头</translation>
    </message>
    <message>
      <source>Close the microphone</source>
      <translation>关闭麦克风</translation>
    </message>
    <message>
      <source>Hang up the phone</source>
      <translation>挂断电话</translation>
    </message>
    <message>
      <source>Hang up the phone, and use computer headsets</source>
      <translation>挂断电话，改用电脑耳机</translation>
    </message>
    <message>
      <source>Open the camera</source>
      <translation>打开摄像头</translation>
    </message>
    <message>
      <source>Request to speak</source>
      <translation>申请发言</translation>
    </message>
    <message>
      <source>Switch voice to telephone</source>
      <translation>语音切换到电话</translation>
    </message>
  </context>
  <context>
    <name>MemberListItemUI</name>
    <message>
      <source>MemberListItem</source>
      <translation>成员列表项</translation>
    </message>
  </context>
  <context>
    <name>MemberListItemWidget</name>
    <message>
      <source>Assistant</source>
      <translation>助理</translation>
    </message>
    <message>
      <source>Host</source>
      <translation>主持人</translation>
    </message>
    <message>
      <source>Me</source>
      <translation>我</translation>
    </message>
    <message>
      <source>Network is too bad!</source>
      <translation>网络太差！</translation>
    </message>
    <message>
      <source>Visitor</source>
      <translation>访客</translation>
    </message>
    <message>
      <source>Wireless</source>
      <translation>无线</translation>
    </message>
  </context>
  <context>
    <name>MemberUI</name>
    <message>
      <source>"%1"</source>
      <translation>"%1"</translation>
    </message>
    <message>
      <source>"%1" %2 %3, voice on "%4".</source>
      <translation>"%1"%2%3，语音在"%4"上。</translation>
    </message>
    <message>
      <source>"%1" %2%3.</source>
      <translation>"%1"%2%3。</translation>
    </message>
    <message>
      <source>"%1" left this %2.</source>
      <translation>"%1"离开了本次%2。</translation>
    </message>
    <message>
      <source>"%1" muted all attendees.</source>
      <translation>"%1"将全体参会者静音。</translation>
    </message>
    <message>
      <source>"%1"'s pc left the %2, he (she) will join this %3 by "%4".</source>
      <translation>"%1"的电脑离开了%2，他（她）将通过"%4"参加本次%3。</translation>
    </message>
    <message>
      <source>"%1"'s voice has been switched to "%2".</source>
      <translation>"%1"的语音已切换到"%2"。</translation>
    </message>
    <message>
      <source>"%1"'s voice has been switched to computer headsets.</source>
      <translation>"%1"的语音已切换到电脑耳机。</translation>
    </message>
    <message>
      <source>"%1"(%2) %3%4.</source>
      <translation>"%1"(%2) %3%4。</translation>
    </message>
    <message>
      <source>"%1(%2)" left this %3.</source>
      <translation>"%1(%2)"离开了本次%3。</translation>
    </message>
    <message>
      <source>%1 become "%2".</source>
      <translation>%1成为"%2"。</translation>
    </message>
    <message>
      <source>%1 cancelled the requesting for speaking.</source>
      <translation>%1取消了发言申请。</translation>
    </message>
    <message>
      <source>%1 closed %2's microphone.</source>
      <translation>%1关闭了%2的麦克风。</translation>
    </message>
    <message>
      <source>%1 closed the microphone.</source>
      <translation>%1关闭了麦克风。</translation>
    </message>
    <message>
      <source>%1 grants "%2" role to %3.</source>
      <translation>%1将"%2"角色授予%3。</translation>
    </message>
    <message>
      <source>%1 has changed the nickname of "%2" to "%3".</source>
      <translation>%1将"%2"的昵称改为"%3"。</translation>
    </message>
    <message>
      <source>%1 has set your audio through remote!</source>
      <translation>%1远程设置了您的音频！</translation>
    </message>
    <message>
      <source>%1 is requesting for speaking.</source>
      <translation>%1正在申请发言。</translation>
    </message>
    <message>
      <source>%1 opened %2's microphone. </source>
      <translation>%1打开了%2的麦克风。</translation>
    </message>
    <message>
      <source>%1 rejected the %2's requesting for speaking.</source>
      <translation>%1拒绝了%2的发言申请。</translation>
    </message>
    <message>
      <source>%1 takes back "%2" role from %3.</source>
      <translation>%1收回了%3的"%2"角色。</translation>
    </message>
    <message>
      <source>%1 transfer "%2" role to %3.</source>
      <translation>%1将"%2"角色转给%3。</translation>
    </message>
    <message>
      <source>%1 was %2 by the %3!</source>
      <translation>%1被%3%2！</translation>
    </message>
    <message>
      <source>%1's microphone has been opened. </source>
      <translation>%1的麦克风已打开。</translation>
    </message>
    <message>
      <source>%1's voice devices are not available.</source>
      <translation>%1的语音设备不可用。</translation>
    </message>
    <message>
      <source>'s pc joined the</source>
      <translation>的电脑加入了</translation>
    </message>
    <message>
      <source>,members:%1</source>
      <translation>，成员：%1</translation>
    </message>
    <message>
      <source>Apply to become %1 failed: the %2 is not online now!</source>
      <translation>申请成为%1失败：%2当前不在线！</translation>
    </message>
    <message>
      <source>Apply to become the %1 failure.</source>
      <translation>申请成为%1失败。</translation>
    </message>
    <message>
      <source>Applyment send finished.</source>
      <translation>申请已发送。</translation>
    </message>
    <message>
      <source>Are you sure hang up the phone?</source>
      <translation>确定挂断电话吗？</translation>
    </message>
    <message>
      <source>Are you sure you want to let him leave this %1?</source>
      <translation>确定要让他离开本次%1吗？</translation>
    </message>
    <message>
      <source>Are you sure you want to lock the %1?</source>
      <translation>确定要锁定%1吗？</translation>
    </message>
    <message>
      <source>Are you sure you want to unlock the %1?</source>
      <translation>确定要解锁%1吗？</translation>
    </message>
    <message>
      <source>Become %1 failure.</source>
      <translation>成为%1失败。</translation>
    </message>
    <message>
      <source>Become to %1</source>
      <translation>成为%1</translation>
    </message>
    <message>
      <source>Bridge float video visual status of "%1" setting failed! (%2)</source>
      <translation>设置"%1"的桥接浮动视频可见状态失败！(%2)</translation>
    </message>
    <message>
      <source>Bridge float video visual status of "%1" setting success!</source>
      <translation>设置"%1"的桥接浮动视频可见状态成功！</translation>
    </message>
    <message>
      <source>Bridge output type of "%1" setting failed! (%2)</source>
      <translation>设置"%1"的桥接输出类型失败！(%2)</translation>
    </message>
    <message>
      <source>Bridge output type of "%1" setting success!</source>
      <translation>设置"%1"的桥接输出类型成功！</translation>
    </message>
    <message>
      <source>Change %1 failure.</source>
      <translation>更换%1失败。</translation>
    </message>
    <message>
      <source>Change nickname</source>
      <translation>修改昵称</translation>
    </message>
    <message>
      <source>Close microphone success!</source>
      <translation>关闭麦克风成功！</translation>
    </message>
    <message>
      <source>Enterprise has insufficient account balance, %1 has been hung up!</source>
      <translation>企业账户余额不足，%1已挂断！</translation>
    </message>
    <message>
      <source>Failed to modify the nickname for user%1 </source>
      <translation>修改用户%1的昵称失败 </translation>
    </message>
    <message>
      <source>Grant permission of %1 apply exception.</source>
      <translation>授予%1申请权限异常。</translation>
    </message>
    <message>
      <source>Joined the</source>
      <translation>加入了</translation>
    </message>
    <message>
      <source>Lock</source>
      <translation>锁定</translation>
    </message>
    <message>
      <source>Lock this %1 failure!</source>
      <translation>锁定本次%1失败！</translation>
    </message>
    <message>
      <source>Modify the nickname failure.</source>
      <translation>修改昵称失败。</translation>
    </message>
    <message>
      <source>Modify the options failure.</source>
      <translation>修改选项失败。</translation>
    </message>
    <message>
      <source>New nickname:</source>
      <translation>新昵称：</translation>
    </message>
    <message>
      <source>Nickname cannot be empty.</source>
      <translation>昵称不能为空。</translation>
    </message>
    <message>
      <source>Nicknames cannot exceed 30 characters in length.</source>
      <translation>昵称长度不能超过30个字符。</translation>
    </message>
    <message>
      <source>Password cannot be empty.</source>
      <translation>密码不能为空。</translation>
    </message>
    <message>
      <source>Password error, failed to become the %1 %2</source>
      <translation>密码错误，成为%1失败 %2</translation>
    </message>
    <message>
      <source>Password:(In %1 information or %2 list)</source>
      <translation>密码：（在%1信息或%2列表中）</translation>
    </message>
    <message>
      <source>Prompt information</source>
      <translation>提示信息</translation>
    </message>
    <message>
      <source>Reject the request of %1 apply exception.</source>
      <translation>拒绝%1申请异常。</translation>
    </message>
    <message>
      <source>Search with nickname</source>
      <translation>按昵称搜索</translation>
    </message>
    <message>
      <source>Set "%1" to %2 failed!</source>
      <translation>将"%1"设为%2失败！</translation>
    </message>
    <message>
      <source>Set the %1 failure.</source>
      <translation>设置%1失败。</translation>
    </message>
    <message>
      <source>Suspected howling, the microphone has been closed!</source>
      <translation>疑似啸叫，麦克风已关闭！</translation>
    </message>
    <message>
      <source>Switch the %1 role will stop current media sharing. Continue?</source>
      <translation>切换%1角色将停止当前的媒体共享，是否继续？</translation>
    </message>
    <message>
      <source>Switch the %1 role will stop current screen sharing. Continue?</source>
      <translation>切换%1角色将停止当前的屏幕共享，是否继续？</translation>
    </message>
    <message>
      <source>System</source>
      <translation>系统</translation>
    </message>
    <message>
      <source>Take back %1 from "%2" failed!</source>
      <translation>收回"%2"的%1失败！</translation>
    </message>
    <message>
      <source>The %1 rejected your apply to become the %2.</source>
      <translation>%1拒绝了您成为%2的申请。</translation>
    </message>
    <message>
      <source>The %1 switch</source>
      <translation>%1切换</translation>
    </message>
    <message>
      <source>The nickname already exists.</source>
      <translation>该昵称已存在。</translation>
    </message>
    <message>
      <source>The nickname of "%1" has been changed to "%2".</source>
      <translation>"%1"的昵称已改为"%2"。</translation>
    </message>
    <message>
      <source>Tip</source>
      <translation>提示</translation>
    </message>
    <message>
      <source>Tips</source>
      <translation>提示</translation>
    </message>
    <message>
      <source>Unlock</source>
      <translation>解锁</translation>
    </message>
    <message>
      <source>Unlock this %1 failure!</source>
      <translation>解锁本次%1失败！</translation>
    </message>
    <message>
      <source>You "%1" role have been taked back by %2</source>
      <translation>您的"%1"角色已被%2收回</translation>
    </message>
    <message>
      <source>You "%1" role have been transferred to the %2</source>
      <translation>您的"%1"角色已转给%2</translation>
    </message>
    <message>
      <source>You have to become a "%1"</source>
      <translation>您需要成为"%1"</translation>
    </message>
    <message>
      <source>You must first set %1 to '%2'</source>
      <translation>您必须先将%1设为"%2"</translation>
    </message>
    <message>
      <source>Your requests to speak has been refused by "%1"</source>
      <translation>您的发言申请已被"%1"拒绝</translation>
    </message>
  </context>
  <context>
    <name>MutePrompt</name>
    <message>
      <source>&lt;h2&gt;&lt;font color = red&gt;Tips:&lt;/font&gt;&lt;/h2&gt; The system has been muted, please click the "turn off" button  below to close it.</source>
      <translation>&lt;h2&gt;&lt;font color = red&gt;提示：&lt;/font&gt;&lt;/h2&gt; 系统已被静音，请点击下方的"关闭"按钮将其关闭。</translation>
    </message>
  </context>
  <context>
    <name>MutePromt</name>
    <message>
      <source>Mute prompt</source>
      <translation>静音提示</translation>
    </message>
    <message>
      <source>cancel</source>
      <translation>取消</translation>
    </message>
    <message>
      <source>turn off</source>
      <translation>关闭</translation>
    </message>
  </context>
  <context>
    <name>NBMsgBox</name>
    <message>
      <source>Cancel</source>
      <translation>取消</translation>
    </message>
    <message>
      <source>Close</source>
      <translation>关闭</translation>
    </message>
    <message>
      <source>No</source>
      <translation>否</translation>
    </message>
    <message>
      <source>Ok</source>
      <translation>确定</translation>
    </message>
    <message>
      <source>Yes</source>
      <translation>是</translation>
    </message>
  </context>
  <context>
    <name>NoticeClass</name>
    <message>
      <source>(0 means unlimited looping)</source>
      <translation>（0表示无限循环）</translation>
    </message>
    <message>
      <source>Allowed closed</source>
      <translation>允许关闭</translation>
    </message>
    <message>
      <source>Announcements</source>
      <translation>公告</translation>
    </message>
    <message>
      <source>Big</source>
      <translation>大</translation>
    </message>
    <message>
      <source>Broadcast</source>
      <translation>广播</translation>
    </message>
    <message>
      <source>Closable:</source>
      <translation>可关闭：</translation>
    </message>
    <message>
      <source>Contents:</source>
      <translation>内容：</translation>
    </message>
    <message>
      <source>Fast</source>
      <translation>快</translation>
    </message>
    <message>
      <source>Font size:</source>
      <translation>字号：</translation>
    </message>
    <message>
      <source>Medium</source>
      <translation>中</translation>
    </message>
    <message>
      <source>Not allowed closed</source>
      <translation>不允许关闭</translation>
    </message>
    <message>
      <source>Options:</source>
      <translation>选项：</translation>
    </message>
    <message>
      <source>Play speed:</source>
      <translation>播放速度：</translation>
    </message>
    <message>
      <source>Play times:</source>
      <translation>播放次数：</translation>
    </message>
    <message>
      <source>Slow</source>
      <translation>慢</translation>
    </message>
    <message>
      <source>Small</source>
      <translation>小</translation>
    </message>
    <message>
      <source>Stop</source>
      <translation>停止</translation>
    </message>
    <message>
      <source>stillness</source>
      <translation>静止</translation>
    </message>
  </context>
  <context>
    <name>NoticeUI</name>
    <message>
      <source>Please enter valid information!</source>
      <translation>请输入有效信息！</translation>
    </message>
    <message>
      <source>Tip</source>
      <translation>提示</translation>
    </message>
    <message>
      <source>You can still enter %1 words!</source>
      <translation>您还可以输入%1个字！</translation>
    </message>
  </context>
  <context>
    <name>PopupInfoDlg</name>
    <message>
      <source>Next</source>
      <translation>下一条</translation>
    </message>
    <message>
      <source>No longer show in this xxx</source>
      <translation>本次xxx中不再显示</translation>
    </message>
    <message>
      <source>No longer show next time</source>
      <translation>下次不再显示</translation>
    </message>
  </context>
  <context>
    <name>QObject</name>
    <message>
      <source>%1 does not exist or has ended</source>
      <translation>%1不存在或已结束</translation>
    </message>
    <message>
      <source>%1 number is incorrect</source>
      <translation>%1号码不正确</translation>
    </message>
    <message>
      <source>Application err</source>
      <translation>应用程序错误</translation>
    </message>
    <message>
      <source>Assistant</source>
      <translation>助理</translation>
    </message>
    <message>
      <source>Can't repeat the invitation</source>
      <translation>不能重复邀请</translation>
    </message>
    <message>
      <source>Company</source>
      <translation>企业</translation>
    </message>
    <message>
      <source>Company Member</source>
      <translation>企业成员</translation>
    </message>
    <message>
      <source>Copy this link and send to others who you want to invite by other tools(such as MSN).</source>
      <translation>复制此链接，通过其他工具（如MSN）发送给您要邀请的人。</translation>
    </message>
    <message>
      <source>Create a connection failure</source>
      <translation>创建连接失败</translation>
    </message>
    <message>
      <source>Current in the interfacial synchronous mode, you can not switch to other interface!</source>
      <translation>当前处于界面同步模式，不能切换到其他界面！</translation>
    </message>
    <message>
      <source>Deleted</source>
      <translation>已删除</translation>
    </message>
    <message>
      <source>Detected that there are many people open mic in your local area network,if your distance with others is close, could affect the %1 speech effect, suggest the same time open only a microphone or to press F2 to talk mode.</source>
      <translation>检测到您的局域网内有多人打开了麦克风，如果您与他人距离较近，可能影响%1的发言效果，建议同一时间只打开一个麦克风或按F2切换到对讲模式。</translation>
    </message>
    <message>
      <source>Did you forget to press F2?</source>
      <translation>您是否忘记按F2了？</translation>
    </message>
    <message>
      <source>Did you forget to turn on the microphone?</source>
      <translation>您是否忘记打开麦克风了？</translation>
    </message>
    <message>
      <source>Do not have permission</source>
      <translation>没有权限</translation>
    </message>
    <message>
      <source>Enterprise has insufficient account balance, The phone has been hung up!</source>
      <translation>企业账户余额不足，电话已挂断！</translation>
    </message>
    <message>
      <source>Enterprise has insufficient account balance, someone entered the %1 failed!</source>
      <translation>企业账户余额不足，有人进入%1失败！</translation>
    </message>
    <message>
      <source>ErrCode:%1</source>
      <translation>错误码：%1</translation>
    </message>
    <message>
      <source>Experience meeting doesn't support this,suggest:
1, please go to customer service room.
2, You can dial the meeting access number to join the meeting.
3, start a conference after cell phone number registration.</source>
      <translation>体验会议不支持此功能，建议：
1、请前往客服房间。
2、您可以拨打会议接入号码加入会议。
3、使用手机号注册后发起会议。</translation>
    </message>
    <message>
      <source>Failed to annouce lucky draw.</source>
      <translation>公布抽奖结果失败。</translation>
    </message>
    <message>
      <source>Failed to configure luck draw.</source>
      <translation>配置抽奖失败。</translation>
    </message>
    <message>
      <source>Failed to join luck draw.</source>
      <translation>加入抽奖失败。</translation>
    </message>
    <message>
      <source>Field reduplicate</source>
      <translation>字段重复</translation>
    </message>
    <message>
      <source>For the computer attendees, please use the attendees "switch to the telephone" function, so that you can avoid the computer and mobile phone sound mutual interference and noise.</source>
      <translation>对于电脑参会者，请使用参会者的"切换到电话"功能，以免电脑和手机声音相互干扰产生噪音。</translation>
    </message>
    <message>
      <source>Full</source>
      <translation>已满</translation>
    </message>
    <message>
      <source>Full screen demonstration effect will be better!</source>
      <translation>全屏演示效果更好！</translation>
    </message>
    <message>
      <source>General Attendee</source>
      <translation>普通参会者</translation>
    </message>
    <message>
      <source>Here to view the current %1 interfacial state!</source>
      <translation>在这里查看当前%1的界面状态！</translation>
    </message>
    <message>
      <source>Here you can adjust the display scale to 100%, so that to get original flavor display effect!</source>
      <translation>在这里可以把显示比例调整为100%，以获得原汁原味的显示效果！</translation>
    </message>
    <message>
      <source>Here you can invite more people to participate in the %1!</source>
      <translation>在这里可以邀请更多人参加%1！</translation>
    </message>
    <message>
      <source>Host</source>
      <translation>主持人</translation>
    </message>
    <message>
      <source>If all attendees use phones, you can use our telephone conferencing soft, which is more convenient.</source>
      <translation>如果所有参会者都使用电话，您可以使用我们的电话会议软件，更加方便。</translation>
    </message>
    <message>
      <source>If your network is not smooth or you need to move, you can switch the voice to phone!</source>
      <translation>如果您的网络不流畅或需要移动，可以把语音切换到电话！</translation>
    </message>
    <message>
      <source>In Meeting</source>
      <translation>会议中</translation>
    </message>
    <message>
      <source>Invalid term type</source>
      <translation>无效的终端类型</translation>
    </message>
    <message>
      <source>Join Meeting</source>
      <translation>加入会议</translation>
    </message>
    <message>
      <source>Join by Meeting URL</source>
      <translation>通过会议链接加入</translation>
    </message>
    <message>
      <source>Live</source>
      <translation>直播</translation>
    </message>
    <message>
      <source>Luck draw not exists.</source>
      <translation>抽奖不存在。</translation>
    </message>
    <message>
      <source>Meeting Agenda</source>
      <translation>会议议程</translation>
    </message>
    <message>
      <source>Meeting Room</source>
      <translation>会议室</translation>
    </message>
    <message>
      <source>Network communication timeout</source>
      <translation>网络通信超时</translation>
    </message>
    <message>
      <source>Network initialization failed</source>
      <translation>网络初始化失败</translation>
    </message>
    <message>
      <source>Nickname format error</source>
      <translation>昵称格式错误</translation>
    </message>
    <message>
      <source>Nickname reduplicate</source>
      <translation>昵称重复</translation>
    </message>
    <message>
      <source>NimbrelID</source>
      <translation>NimbrelID</translation>
    </message>
    <message>
      <source>No error</source>
      <translation>没有错误</translation>
    </message>
    <message>
      <source>No invitation information</source>
      <translation>没有邀请信息</translation>
    </message>
    <message>
      <source>No permission to start broadcast, Please contact us!</source>
      <translation>没有开始直播的权限，请联系我们！</translation>
    </message>
    <message>
      <source>No pstn %1</source>
      <translation>没有电话%1</translation>
    </message>
    <message>
      <source>No server information</source>
      <translation>没有服务器信息</translation>
    </message>
    <message>
      <source>Not enough memory</source>
      <translation>内存不足</translation>
    </message>
    <message>
      <source>Not public</source>
      <translation>不公开</translation>
    </message>
    <message>
      <source>Not replay</source>
      <translation>不回复</translation>
    </message>
    <message>
      <source>Only invitees can join the %1</source>
      <translation>只有受邀者才能加入%1</translation>
    </message>
    <message>
      <source>Operation failure</source>
      <translation>操作失败</translation>
    </message>
    <message>
      <source>PIN code error</source>
      <translation>PIN码错误</translation>
    </message>
    <message>
      <source>Participants</source>
      <translation>参加者</translation>
    </message>
    <message>
      <source>Please wear a headset to avoid echo and interference. [best environment] headphones, plug the network cable, less open Mic.</source>
      <translation>请佩戴耳机，以免产生回声和干扰。【最佳环境】耳机、插网线、少开麦克风。</translation>
    </message>
    <message>
      <source>Presenter</source>
      <translation>演示者</translation>
    </message>
    <message>
      <source>Published</source>
      <translation>已发布</translation>
    </message>
    <message>
      <source>Recording will record your entire screen and %1 sound! (Stop recording video files can be played)</source>
      <translation>录制将录下您的整个屏幕和%1的声音！（停止录制后可播放视频文件）</translation>
    </message>
    <message>
      <source>Replying...</source>
      <translation>回复中...</translation>
    </message>
    <message>
      <source>Request to speak, You can click here to approve it.</source>
      <translation>有人申请发言，您可以点击这里批准。</translation>
    </message>
    <message>
      <source>Right click here, you can set the main video!</source>
      <translation>在这里点击右键，可以设置主视频！</translation>
    </message>
    <message>
      <source>Server exception</source>
      <translation>服务器异常</translation>
    </message>
    <message>
      <source>Server not responding</source>
      <translation>服务器无响应</translation>
    </message>
    <message>
      <source>Socket exception</source>
      <translation>网络套接字异常</translation>
    </message>
    <message>
      <source>Start sharing your computer screen in this %1!</source>
      <translation>在本次%1中开始共享您的电脑屏幕！</translation>
    </message>
    <message>
      <source>System detects that your computer is a laptop, we recommend that you use the headset.</source>
      <translation>系统检测到您的电脑是笔记本电脑，建议您使用耳机。</translation>
    </message>
    <message>
      <source>System detects that your network is using Wifi, recommend using a wired network which is more stable and better. [best environment] headphones, plug the network cable, less open Mic.</source>
      <translation>系统检测到您的网络正在使用WIFI，建议使用更稳定更好的有线网络。【最佳环境】耳机、插网线、少开麦克风。</translation>
    </message>
    <message>
      <source>Telephone %1</source>
      <translation>电话%1</translation>
    </message>
    <message>
      <source>The %1 has been lock, please contact the %2</source>
      <translation>%1已被锁定，请联系%2</translation>
    </message>
    <message>
      <source>The %1 has been locked, someone entered the %2 failed!</source>
      <translation>%1已被锁定，有人进入%2失败！</translation>
    </message>
    <message>
      <source>The %1 parameter error</source>
      <translation>%1参数错误</translation>
    </message>
    <message>
      <source>The %1 required resource allocation failure</source>
      <translation>%1所需资源分配失败</translation>
    </message>
    <message>
      <source>The connection was closed</source>
      <translation>连接已关闭</translation>
    </message>
    <message>
      <source>The connection was lost</source>
      <translation>连接已断开</translation>
    </message>
    <message>
      <source>There are sensitive terms in your chat. Please edit and send again.</source>
      <translation>您的聊天中含有敏感词，请修改后重新发送。</translation>
    </message>
    <message>
      <source>There has been no detection to your voice, may be your voice equipment failure or select not right.</source>
      <translation>一直没有检测到您的声音，可能是您的语音设备故障或选择不正确。</translation>
    </message>
    <message>
      <source>There is no microphone available in your system!</source>
      <translation>您的系统中没有可用的麦克风！</translation>
    </message>
    <message>
      <source>There is not enough balance</source>
      <translation>余额不足</translation>
    </message>
    <message>
      <source>There is not enough seats</source>
      <translation>席位不足</translation>
    </message>
    <message>
      <source>There is not enough seats, someone entered the %1 failed!</source>
      <translation>席位不足，有人进入%1失败！</translation>
    </message>
    <message>
      <source>Third party liveison.</source>
      <translation>第三方联络。</translation>
    </message>
    <message>
      <source>This account has been attending the %1</source>
      <translation>该账号已在参加%1</translation>
    </message>
    <message>
      <source>Too many members opened microphone</source>
      <translation>打开麦克风的成员太多</translation>
    </message>
    <message>
      <source>Unknow error</source>
      <translation>未知错误</translation>
    </message>
    <message>
      <source>User does not exist or the password is incorrect</source>
      <translation>用户不存在或密码不正确</translation>
    </message>
    <message>
      <source>Version does not match, please download the latest version from the official website.</source>
      <translation>版本不匹配，请从官方网站下载最新版本。</translation>
    </message>
    <message>
      <source>Voice engine initialization failed, please restart the computer and try again.</source>
      <translation>语音引擎初始化失败，请重启电脑后重试。</translation>
    </message>
    <message>
      <source>We also support the shortcut way to upload: drag file into, file copy,file paste!</source>
      <translation>我们还支持快捷上传方式：拖入文件、复制文件、粘贴文件！</translation>
    </message>
    <message>
      <source>When select erase, You can delet items by drag frame when pressing mouse left</source>
      <translation>选择擦除时，按住鼠标左键拖出框可删除其中的内容</translation>
    </message>
    <message>
      <source>You can add attendees by entering their numbers here!</source>
      <translation>您可以在这里输入号码添加参会者！</translation>
    </message>
    <message>
      <source>You can adjust the display mode!</source>
      <translation>您可以调整显示模式！</translation>
    </message>
    <message>
      <source>You can also select a whisper objects in this!</source>
      <translation>您也可以在这里选择私聊对象！</translation>
    </message>
    <message>
      <source>You can change interfacial mode, to make other's interfacial follow with %1 or not!</source>
      <translation>您可以切换界面模式，让其他人的界面是否跟随%1！</translation>
    </message>
    <message>
      <source>You can click here to call the %1 and start the %2!</source>
      <translation>您可以点击这里呼叫%1并开始%2！</translation>
    </message>
    <message>
      <source>You can click here to close or open the camera!</source>
      <translation>您可以点击这里关闭或打开摄像头！</translation>
    </message>
    <message>
      <source>You can click here to close or open the microphone!</source>
      <translation>您可以点击这里关闭或打开麦克风！</translation>
    </message>
    <message>
      <source>You can click here to set background music!</source>
      <translation>您可以点击这里设置背景音乐！</translation>
    </message>
    <message>
      <source>You can click here to set question type!</source>
      <translation>您可以点击这里设置问题类型！</translation>
    </message>
    <message>
      <source>You can click here to switch system style!</source>
      <translation>您可以点击这里切换系统风格！</translation>
    </message>
    <message>
      <source>You can find the recording download link in the %1 information of web %2 list.</source>
      <translation>您可以在网页%2列表的%1信息中找到录制文件的下载链接。</translation>
    </message>
    <message>
      <source>You can turn off the "Play the entrance and exit prompt tone" in the "Advanced options".</source>
      <translation>您可以在"高级选项"中关闭"播放进出提示音"。</translation>
    </message>
    <message>
      <source>You have been out of sync with the %1, you can click here to keep synchronization!</source>
      <translation>您已与%1不同步，可以点击这里保持同步！</translation>
    </message>
    <message>
      <source>You have got the remote screen control permissions</source>
      <translation>您已获得远程屏幕控制权限</translation>
    </message>
    <message>
      <source>You have lost the remote screen control permissions</source>
      <translation>您已失去远程屏幕控制权限</translation>
    </message>
    <message>
      <source>You role have been changed</source>
      <translation>您的角色已改变</translation>
    </message>
    <message>
      <source>Your %1 attendance is too many, to avoid affect %2 speech, has closed enter, exit prompt tone, if necessary you can also manually opened</source>
      <translation>您的%1参会人数过多，为避免影响%2发言，已关闭进出提示音，如有需要也可以手动打开</translation>
    </message>
    <message>
      <source>Your bandwidth is not enough to support both voice and video, suggest to close the video!</source>
      <translation>您的带宽不足以同时支持语音和视频，建议关闭视频！</translation>
    </message>
    <message>
      <source>Your camera has been closed!</source>
      <translation>您的摄像头已被关闭！</translation>
    </message>
    <message>
      <source>Your microphone has been closed!</source>
      <translation>您的麦克风已被关闭！</translation>
    </message>
    <message>
      <source>Your microphone has been opened!</source>
      <translation>您的麦克风已被打开！</translation>
    </message>
    <message>
      <source>Your network is very bad, if it affect the voice quality, you can switch to telephone!</source>
      <translation>您的网络很差，如果影响语音质量，可以切换到电话！</translation>
    </message>
    <message>
      <source>Your request open video was send</source>
      <translation>您的开启视频请求已发送</translation>
    </message>
    <message>
      <source>Your requests to speak has been refused</source>
      <translation>您的发言申请已被拒绝</translation>
    </message>
    <message>
      <source>Your requests to speak has not yet been approved!</source>
      <translation>您的发言申请尚未被批准！</translation>
    </message>
    <message>
      <source>camera%1:</source>
      <translation>摄像头%1：</translation>
    </message>
    <message>
      <source>except calling out, you can also call the dial-in number and enter the password to join the %1!</source>
      <translation>除了呼出，您还可以拨打接入号码并输入密码加入%1！</translation>
    </message>
    <message>
      <source>zuruv Contacts</source>
      <translation>zuruv联系人</translation>
    </message>
  </context>
  <context>
    <name>RightBar</name>
    <message>
      <source>Chat</source>
      <translation>聊天</translation>
    </message>
    <message>
      <source>Members</source>
      <translation>成员</translation>
    </message>
    <message>
      <source>Members (%1)</source>
      <translation>成员(%1)</translation>
    </message>
  </context>
  <context>
    <name>RollCallUI</name>
    <message>
      <source>"%1"It is roll calling now!</source>
      <translation>"%1"正在点名！</translation>
    </message>
    <message>
      <source>"%1"Start the roll call has stopped!</source>
      <translation>"%1"发起的点名已停止！</translation>
    </message>
    <message>
      <source>Click start roll call</source>
      <translation>点击开始点名</translation>
    </message>
    <message>
      <source>Reply person: %1</source>
      <translation>应答人数：%1</translation>
    </message>
    <message>
      <source>Roll Call duration:%1 seconds</source>
      <translation>点名时长：%1秒</translation>
    </message>
    <message>
      <source>Start roll call</source>
      <translation>开始点名</translation>
    </message>
    <message>
      <source>The roll call hasn't started yet</source>
      <translation>点名尚未开始</translation>
    </message>
    <message>
      <source>Tip</source>
      <translation>提示</translation>
    </message>
    <message>
      <source>start roll call</source>
      <translation>开始点名</translation>
    </message>
    <message>
      <source>stop roll call</source>
      <translation>停止点名</translation>
    </message>
    <message>
      <source>totally %1 reply</source>
      <translation>共%1人应答</translation>
    </message>
  </context>
  <context>
    <name>TextMgrDlg</name>
    <message>
      <source>Arial</source>
      <translation>Arial</translation>
    </message>
    <message>
      <source>Input text</source>
      <translation>输入文字</translation>
    </message>
    <message>
      <source>Microsoft yahei</source>
      <translation>微软雅黑</translation>
    </message>
    <message>
      <source>Ok</source>
      <translation>确定</translation>
    </message>
    <message>
      <source>STCaiyun</source>
      <translation>华文彩云</translation>
    </message>
    <message>
      <source>STLiti</source>
      <translation>华文隶书</translation>
    </message>
    <message>
      <source>ShuTi founder</source>
      <translation>方正舒体</translation>
    </message>
    <message>
      <source>Simsun</source>
      <translation>宋体</translation>
    </message>
    <message>
      <source>Text is empty</source>
      <translation>文字为空</translation>
    </message>
    <message>
      <source>Text manager</source>
      <translation>文字管理</translation>
    </message>
    <message>
      <source>Tips</source>
      <translation>提示</translation>
    </message>
  </context>
  <context>
    <name>VideoUI</name>
    <message>
      <source>HD</source>
      <translation>高清</translation>
    </message>
    <message>
      <source>paused</source>
      <translation>已暂停</translation>
    </message>
  </context>
  <context>
    <name>VoiceProblemReport</name>
    <message>
      <source>Tip</source>
      <translation>提示</translation>
    </message>
    <message>
      <source>Too many microphone opening at the same time may cause ambient noise, it is commanded that retain the necessary number of microphones. [best environment] headphones, plug the network cable, less open Mic.</source>
      <translation>同时打开的麦克风过多可能产生环境噪音，建议只保留必要数量的麦克风。【最佳环境】耳机、插网线、少开麦克风。</translation>
    </message>
  </context>
  <context>
    <name>WatchUI</name>
    <message>
      <source>To be continued!</source>
      <translation>未完待续！</translation>
    </message>
  </context>
  <context>
    <name>WidgetLoadMore</name>
    <message>
      <source>Click to load more</source>
      <translation>点击加载更多</translation>
    </message>
    <message>
      <source>No more data</source>
      <translation>没有更多数据</translation>
    </message>
  </context>
  <context>
    <name>addVideoDlg</name>
    <message>
      <source>Add video item to view</source>
      <translation>添加视频项查看</translation>
    </message>
    <message>
      <source>CentralPage</source>
      <translation>中央页</translation>
    </message>
    <message>
      <source>None device</source>
      <translation>无设备</translation>
    </message>
  </context>
  <context>
    <name>ansCombox</name>
    <message>
      <source>All type</source>
      <translation>全部类型</translation>
    </message>
  </context>
  <context>
    <name>ansExport</name>
    <message>
      <source>Ask content</source>
      <translation>提问内容</translation>
    </message>
    <message>
      <source>Ask person</source>
      <translation>提问人</translation>
    </message>
    <message>
      <source>Ask time</source>
      <translation>提问时间</translation>
    </message>
    <message>
      <source>Deal person</source>
      <translation>处理人</translation>
    </message>
    <message>
      <source>Deal time</source>
      <translation>处理时间</translation>
    </message>
    <message>
      <source>Question export</source>
      <translation>问题导出</translation>
    </message>
    <message>
      <source>Reply content</source>
      <translation>回复内容</translation>
    </message>
    <message>
      <source>State</source>
      <translation>状态</translation>
    </message>
    <message>
      <source>The sum of all questions: %1</source>
      <translation>问题总数：%1</translation>
    </message>
    <message>
      <source>The sum of not replyed questions: %1</source>
      <translation>未回复问题数：%1</translation>
    </message>
    <message>
      <source>The sum of published questions: %1</source>
      <translation>已发布问题数：%1</translation>
    </message>
    <message>
      <source>The sum of replyed questions: %1</source>
      <translation>已回复问题数：%1</translation>
    </message>
    <message>
      <source>Type</source>
      <translation>类型</translation>
    </message>
  </context>
  <context>
    <name>ansTableWidget</name>
    <message>
      <source>Answer:</source>
      <translation>回答：</translation>
    </message>
    <message>
      <source>Answerer</source>
      <translation>回答人</translation>
    </message>
    <message>
      <source>Are you sure you want to unpublish this question?</source>
      <translation>确定要取消发布这个问题吗？</translation>
    </message>
    <message>
      <source>Click to sort</source>
      <translation>点击排序</translation>
    </message>
    <message>
      <source>Operation</source>
      <translation>操作</translation>
    </message>
    <message>
      <source>Question</source>
      <translation>提问</translation>
    </message>
    <message>
      <source>Question Time</source>
      <translation>提问时间</translation>
    </message>
    <message>
      <source>Question:</source>
      <translation>问题：</translation>
    </message>
    <message>
      <source>Questioner</source>
      <translation>提问人</translation>
    </message>
    <message>
      <source>State</source>
      <translation>状态</translation>
    </message>
    <message>
      <source>Tips</source>
      <translation>提示</translation>
    </message>
  </context>
  <context>
    <name>anserUI</name>
    <message>
      <source>All</source>
      <translation>全部</translation>
    </message>
    <message>
      <source>All(%1)</source>
      <translation>全部(%1)</translation>
    </message>
    <message>
      <source>Answered</source>
      <translation>已回复</translation>
    </message>
    <message>
      <source>Answered(%1)</source>
      <translation>已回复(%1)</translation>
    </message>
    <message>
      <source>Clear All</source>
      <translation>全部清除</translation>
    </message>
    <message>
      <source>Close</source>
      <translation>关闭</translation>
    </message>
    <message>
      <source>Export All</source>
      <translation>全部导出</translation>
    </message>
    <message>
      <source>Published</source>
      <translation>已发布</translation>
    </message>
    <message>
      <source>Published(%1)</source>
      <translation>已发布(%1)</translation>
    </message>
    <message>
      <source>Questions and answers</source>
      <translation>问答</translation>
    </message>
    <message>
      <source>Unanswered</source>
      <translation>未回复</translation>
    </message>
    <message>
      <source>Unanswered(%1)</source>
      <translation>未回复(%1)</translation>
    </message>
  </context>
  <context>
    <name>answerOperCell</name>
    <message>
      <source>Answer</source>
      <translation>回答</translation>
    </message>
    <message>
      <source>Detail</source>
      <translation>详情</translation>
    </message>
    <message>
      <source>Modify</source>
      <translation>修改</translation>
    </message>
    <message>
      <source>Publish</source>
      <translation>发布</translation>
    </message>
    <message>
      <source>Unpublish</source>
      <translation>取消发布</translation>
    </message>
  </context>
  <context>
    <name>applyDemoDlg</name>
    <message>
      <source>%1 is applying to become the %2...</source>
      <translation>%1正在申请成为%2...</translation>
    </message>
    <message>
      <source>Grant permission</source>
      <translation>授予权限</translation>
    </message>
    <message>
      <source>Reject the request</source>
      <translation>拒绝申请</translation>
    </message>
    <message>
      <source>Tip</source>
      <translation>提示</translation>
    </message>
  </context>
  <context>
    <name>hotKeySetForm</name>
    <message>
      <source>Catch Screen</source>
      <translation>截屏</translation>
    </message>
    <message>
      <source>Enable</source>
      <translation>启用</translation>
    </message>
    <message>
      <source>Hotkey setting</source>
      <translation>热键设置</translation>
    </message>
    <message>
      <source>Open/Close Mic</source>
      <translation>打开/关闭麦克风</translation>
    </message>
    <message>
      <source>Open/Close Video</source>
      <translation>打开/关闭视频</translation>
    </message>
    <message>
      <source>Register Success</source>
      <translation>注册成功</translation>
    </message>
    <message>
      <source>Remind the shortcut key and other software bug key conflict</source>
      <translation>提醒快捷键与其他软件的热键冲突</translation>
    </message>
    <message>
      <source>Restore Default</source>
      <translation>恢复默认</translation>
    </message>
    <message>
      <source>Start/Stop Meet Record</source>
      <translation>开始/停止会议录制</translation>
    </message>
    <message>
      <source>Start/Stop ScreenShare</source>
      <translation>开始/停止屏幕共享</translation>
    </message>
  </context>
  <context>
    <name>meetingMainDlg</name>
    <message>
      <source>For %1 open microphone failed! (%2)</source>
      <translation>为%1打开麦克风失败！(%2)</translation>
    </message>
    <message>
      <source>Tip</source>
      <translation>提示</translation>
    </message>
    <message>
      <source>Tips</source>
      <translation>提示</translation>
    </message>
    <message>
      <source>Too many members opened microphone,please close others' microphone</source>
      <translation>打开麦克风的成员太多，请关闭其他人的麦克风</translation>
    </message>
    <message>
      <source>You can't join more than one %1 at the same time. if necessary please leave the current %2 first!</source>
      <translation>您不能同时参加多个%1，如有需要请先离开当前的%2！</translation>
    </message>
    <message>
      <source>Your little remaining memory may cause the %1 does not work, we recommend exiting unnecessary procedures.</source>
      <translation>您的剩余内存过少，可能导致%1无法正常工作，建议退出不必要的程序。</translation>
    </message>
    <message>
      <source>Your machine performance is too low, it will affect the normal use of video, audio, recording and other functions.
(Minimum requirements: dual-core 1.6GHz cpu, 1GB RAM)</source>
      <translation>您的电脑性能过低，会影响视频、音频、录制等功能的正常使用。
（最低要求：双核1.6GHz CPU，1GB内存）</translation>
    </message>
    <message>
      <source>Your wifi network signal is weak or signal interference causes the network very bad, please use the network cable!</source>
      <translation>您的WIFI网络信号弱或信号干扰导致网络很差，请使用网线！</translation>
    </message>
    <message>
      <source>warning</source>
      <translation>警告</translation>
    </message>
  </context>
  <context>
    <name>nRealTimeComUI</name>
    <message>
      <source>AnswerQuestion</source>
      <translation>答疑</translation>
    </message>
    <message>
      <source>Are you sure you want to remove all questions?</source>
      <translation>确定要删除所有问题吗？</translation>
    </message>
    <message>
      <source>Data export failed</source>
      <translation>数据导出失败</translation>
    </message>
    <message>
      <source>Data export success</source>
      <translation>数据导出成功</translation>
    </message>
    <message>
      <source>Delete this question failed</source>
      <translation>删除该问题失败</translation>
    </message>
    <message>
      <source>Export</source>
      <translation>导出</translation>
    </message>
    <message>
      <source>Export questions</source>
      <translation>导出问题</translation>
    </message>
    <message>
      <source>Html (*.html)</source>
      <translation>Html (*.html)</translation>
    </message>
    <message>
      <source>Publish this question failed</source>
      <translation>发布该问题失败</translation>
    </message>
    <message>
      <source>Sign</source>
      <translation>标记</translation>
    </message>
    <message>
      <source>Tips</source>
      <translation>提示</translation>
    </message>
    <message>
      <source>UnPublish this question failed</source>
      <translation>取消发布该问题失败</translation>
    </message>
    <message>
      <source>You modify this question fails!</source>
      <translation>您修改该问题失败！</translation>
    </message>
    <message>
      <source>You reply this question fails!</source>
      <translation>您回复该问题失败！</translation>
    </message>
  </context>
  <context>
    <name>openQA</name>
    <message>
      <source>Close Questions</source>
      <translation>关闭提问</translation>
    </message>
    <message>
      <source>Close questions, the user can not watch the live broadcast to anchor questions.</source>
      <translation>关闭提问后，观看直播的用户不能向主播提问。</translation>
    </message>
    <message>
      <source>Open Questions</source>
      <translation>开放提问</translation>
    </message>
    <message>
      <source>Open question, Live Watch users can ask questions to the anchor.</source>
      <translation>开放提问后，观看直播的用户可以向主播提问。</translation>
    </message>
    <message>
      <source>QA</source>
      <translation>问答</translation>
    </message>
    <message>
      <source>Start Questions</source>
      <translation>开始提问</translation>
    </message>
  </context>
  <context>
    <name>popMenuCtrl</name>
    <message>
      <source>More...</source>
      <translation>更多...</translation>
    </message>
  </context>
  <context>
    <name>processDUI</name>
    <message>
      <source>Enter the %1</source>
      <translation>进入%1</translation>
    </message>
    <message>
      <source>detail information</source>
      <translation>详细信息</translation>
    </message>
    <message>
      <source>software name</source>
      <translation>软件名称</translation>
    </message>
  </context>
  <context>
    <name>processDection</name>
    <message>
      <source>6VirtualCamera</source>
      <translation>6VirtualCamera</translation>
    </message>
    <message>
      <source>Baidu p2p service</source>
      <translation>百度P2P服务</translation>
    </message>
    <message>
      <source>Baidu video player</source>
      <translation>百度视频播放器</translation>
    </message>
    <message>
      <source>BaofengPlatform</source>
      <translation>暴风平台</translation>
    </message>
    <message>
      <source>Close the following softs failed, please do it by yourself: 
</source>
      <translation>关闭以下软件失败，请您手动关闭：
</translation>
    </message>
    <message>
      <source>Fengxing network video</source>
      <translation>风行网络视频</translation>
    </message>
    <message>
      <source>KU6_Speed</source>
      <translation>酷6加速</translation>
    </message>
    <message>
      <source>KuGou music</source>
      <translation>酷狗音乐</translation>
    </message>
    <message>
      <source>PIPIPlayer</source>
      <translation>皮皮播放器</translation>
    </message>
    <message>
      <source>PPGou</source>
      <translation>PP购</translation>
    </message>
    <message>
      <source>PPS network television</source>
      <translation>PPS网络电视</translation>
    </message>
    <message>
      <source>PPTV network television</source>
      <translation>PPTV网络电视</translation>
    </message>
    <message>
      <source>PPVod</source>
      <translation>PPVod</translation>
    </message>
    <message>
      <source>QQ download</source>
      <translation>QQ下载</translation>
    </message>
    <message>
      <source>QQLive</source>
      <translation>QQLive</translation>
    </message>
    <message>
      <source>QQMusic</source>
      <translation>QQ音乐</translation>
    </message>
    <message>
      <source>Qvod video player</source>
      <translation>快播播放器</translation>
    </message>
    <message>
      <source>SHPlayer</source>
      <translation>搜狐影音</translation>
    </message>
    <message>
      <source>SopCast</source>
      <translation>SopCast</translation>
    </message>
    <message>
      <source>StormPlayer</source>
      <translation>暴风影音</translation>
    </message>
    <message>
      <source>TTlive Player</source>
      <translation>天天直播播放器</translation>
    </message>
    <message>
      <source>Thunder download</source>
      <translation>迅雷下载</translation>
    </message>
    <message>
      <source>Thunder video plaer</source>
      <translation>迅雷看看播放器</translation>
    </message>
    <message>
      <source>UUSEE network television</source>
      <translation>悠视网络电视</translation>
    </message>
    <message>
      <source>Youku client</source>
      <translation>优酷客户端</translation>
    </message>
    <message>
      <source>funshion network transfer service</source>
      <translation>风行网络传输服务</translation>
    </message>
    <message>
      <source>ppmate</source>
      <translation>ppmate</translation>
    </message>
    <message>
      <source>sign</source>
      <translation>标记</translation>
    </message>
  </context>
  <context>
    <name>processLst</name>
    <message>
      <source>Close sel process</source>
      <translation>关闭所选程序</translation>
    </message>
    <message>
      <source>Enter the xxx</source>
      <translation>进入xxx</translation>
    </message>
    <message>
      <source>ProcessPrompt</source>
      <translation>程序提示</translation>
    </message>
    <message>
      <source>The system detect the following programs are running and may take up a lot of network resources, it is recommended to temporarily close them!</source>
      <translation>系统检测到以下程序正在运行，可能占用大量网络资源，建议暂时关闭它们！</translation>
    </message>
  </context>
  <context>
    <name>quesOpeUi</name>
    <message>
      <source>Answer</source>
      <translation>回答</translation>
    </message>
    <message>
      <source>Answerer:</source>
      <translation>回答人：</translation>
    </message>
    <message>
      <source>Are you sure you want to unpublish this question?</source>
      <translation>确定要取消发布这个问题吗？</translation>
    </message>
    <message>
      <source>Close</source>
      <translation>关闭</translation>
    </message>
    <message>
      <source>Moify</source>
      <translation>修改</translation>
    </message>
    <message>
      <source>Operation</source>
      <translation>操作</translation>
    </message>
    <message>
      <source>Publish</source>
      <translation>发布</translation>
    </message>
    <message>
      <source>Question type:</source>
      <translation>问题类型：</translation>
    </message>
    <message>
      <source>Questioner:</source>
      <translation>提问人：</translation>
    </message>
    <message>
      <source>Sign</source>
      <translation>标记</translation>
    </message>
    <message>
      <source>Submit</source>
      <translation>提交</translation>
    </message>
    <message>
      <source>Submit and publish</source>
      <translation>提交并发布</translation>
    </message>
    <message>
      <source>Submit content cannot be empty, Please enter the content.</source>
      <translation>提交内容不能为空，请输入内容。</translation>
    </message>
    <message>
      <source>Tips</source>
      <translation>提示</translation>
    </message>
    <message>
      <source>Unpublish</source>
      <translation>取消发布</translation>
    </message>
    <message>
      <source>You can't answer this question now!</source>
      <translation>您现在不能回答这个问题！</translation>
    </message>
    <message>
      <source>Your answer is not submitted, do you still want to close?</source>
      <translation>您的回答尚未提交，仍要关闭吗？</translation>
    </message>
  </context>
  <context>
    <name>rollCall</name>
    <message>
      <source>Click start roll calll</source>
      <translation>点击开始点名</translation>
    </message>
    <message>
      <source>Roll call</source>
      <translation>点名</translation>
    </message>
    <message>
      <source>Start Roll Call</source>
      <translation>开始点名</translation>
    </message>
  </context>
  <context>
    <name>serverNotifyDlg</name>
    <message>
      <source>Enterprise account balance will be finished, please recharge!</source>
      <translation>企业账户余额即将用完，请充值！</translation>
    </message>
    <message>
      <source>OK</source>
      <translation>确定</translation>
    </message>
    <message>
      <source>System message</source>
      <translation>系统消息</translation>
    </message>
  </context>
  <context>
    <name>shareQRCode</name>
    <message>
      <source>Copy Url</source>
      <translation>复制链接</translation>
    </message>
    <message>
      <source>Open Url</source>
      <translation>打开链接</translation>
    </message>
    <message>
      <source>Sweep and Share !</source>
      <translation>扫一扫分享！</translation>
    </message>
  </context>
  <context>
    <name>shareTitleBar</name>
    <message>
      <source>Close</source>
      <translation>关闭</translation>
    </message>
    <message>
      <source>Share Live：</source>
      <translation>分享直播：</translation>
    </message>
  </context>
  <context>
    <name>standardTitleBar</name>
    <message>
      <source>Close</source>
      <translation>关闭</translation>
    </message>
    <message>
      <source>Maximize</source>
      <translation>最大化</translation>
    </message>
    <message>
      <source>Minimize</source>
      <translation>最小化</translation>
    </message>
    <message>
      <source>Restoration</source>
      <translation>还原</translation>
    </message>
  </context>
  <context>
    <name>sysSettingForm</name>
    <message>
      <source>400-000-0000</source>
      <translation>400-000-0000</translation>
    </message>
    <message>
      <source>About</source>
      <translation>关于</translation>
    </message>
    <message>
      <source>After opening, will increase the cost of CPU</source>
      <translation>开启后会增加CPU的开销</translation>
    </message>
    <message>
      <source>Audio set</source>
      <translation>音频设置</translation>
    </message>
    <message>
      <source>Camera</source>
      <translation>摄像头</translation>
    </message>
    <message>
      <source>Cannot configure params when living.</source>
      <translation>直播中不能配置参数。</translation>
    </message>
    <message>
      <source>Change Dir</source>
      <translation>更改目录</translation>
    </message>
    <message>
      <source>Company</source>
      <translation>企业</translation>
    </message>
    <message>
      <source>Enable local record</source>
      <translation>启用本地录制</translation>
    </message>
    <message>
      <source>HotKey</source>
      <translation>热键</translation>
    </message>
    <message>
      <source>Hotline:</source>
      <translation>热线：</translation>
    </message>
    <message>
      <source>Live Definition:</source>
      <translation>直播清晰度：</translation>
    </message>
    <message>
      <source>Live set</source>
      <translation>直播设置</translation>
    </message>
    <message>
      <source>Open Dir</source>
      <translation>打开目录</translation>
    </message>
    <message>
      <source>Product Name:</source>
      <translation>产品名称：</translation>
    </message>
    <message>
      <source>Push stream</source>
      <translation>推流</translation>
    </message>
    <message>
      <source>Save path:</source>
      <translation>保存路径：</translation>
    </message>
    <message>
      <source>Software Support:</source>
      <translation>技术支持：</translation>
    </message>
    <message>
      <source>Software Version:</source>
      <translation>软件版本：</translation>
    </message>
    <message>
      <source>V1.0.1</source>
      <translation>V1.0.1</translation>
    </message>
    <message>
      <source>system setting</source>
      <translation>系统设置</translation>
    </message>
  </context>
  <context>
    <name>systemSettingDlg</name>
    <message>
      <source>You can select device here.</source>
      <translation>您可以在这里选择设备。</translation>
    </message>
  </context>
  <context>
    <name>tabCamera</name>
    <message>
      <source>Open the camera fails!</source>
      <translation>打开摄像头失败！</translation>
    </message>
    <message>
      <source>Open the camera successfully!</source>
      <translation>打开摄像头成功！</translation>
    </message>
    <message>
      <source>Opening the camera...</source>
      <translation>正在打开摄像头...</translation>
    </message>
  </context>
  <context>
    <name>tabCameraForm</name>
    <message>
      <source>Camera Preview:</source>
      <translation>摄像头预览：</translation>
    </message>
  </context>
  <context>
    <name>tabLiveSet</name>
    <message>
      <source>Computer current resolution(%1*%2)</source>
      <translation>电脑当前分辨率(%1*%2)</translation>
    </message>
    <message>
      <source>NimbrelLive</source>
      <translation>NimbrelLive</translation>
    </message>
    <message>
      <source>Save contents</source>
      <translation>保存内容</translation>
    </message>
    <message>
      <source>Tips</source>
      <translation>提示</translation>
    </message>
    <message>
      <source>Uncheck will interrupt the recording!</source>
      <translation>取消勾选将中断录制！</translation>
    </message>
  </context>
  <context>
    <name>tabMic</name>
    <message>
      <source>(pulled out)</source>
      <translation>（已拔出）</translation>
    </message>
    <message>
      <source>If no sound, possible problems:
1. The speaker or headset does not be inserted 
2. Choose the wrong voice output device
3. The speaker did not open or volume too small</source>
      <translation>如果没有声音，可能的问题：
1. 没有插入扬声器或耳机
2. 选错了声音输出设备
3. 扬声器没有打开或音量太小</translation>
    </message>
    <message>
      <source>Microphone is normal!</source>
      <translation>麦克风正常！</translation>
    </message>
    <message>
      <source>Playing test tones...</source>
      <translation>正在播放测试音...</translation>
    </message>
    <message>
      <source>Playing...(%1)</source>
      <translation>正在播放...(%1)</translation>
    </message>
    <message>
      <source>Recording...(%1)
Tip: Please close to the microphone and speak loudly!</source>
      <translation>正在录音...(%1)
提示：请靠近麦克风大声说话！</translation>
    </message>
    <message>
      <source>There is no sound, possible problems:
1.Wrong microphone 2. No microphone</source>
      <translation>没有声音，可能的问题：
1.麦克风选择错误 2.没有麦克风</translation>
    </message>
    <message>
      <source>default device</source>
      <translation>默认设备</translation>
    </message>
  </context>
  <context>
    <name>tabMicForm</name>
    <message>
      <source>(Disable echo cancellation after checked,If more than one person,There are echoes possibly)</source>
      <translation>（勾选后关闭回声消除，如果多人在场，可能会有回声）</translation>
    </message>
    <message>
      <source>AGC</source>
      <translation>自动增益</translation>
    </message>
    <message>
      <source>Hi-Fi</source>
      <translation>高保真</translation>
    </message>
    <message>
      <source>Voice play</source>
      <translation>语音播放</translation>
    </message>
    <message>
      <source>mic play</source>
      <translation>麦克风播放</translation>
    </message>
    <message>
      <source>microphone select:</source>
      <translation>麦克风选择：</translation>
    </message>
    <message>
      <source>speaker:</source>
      <translation>扬声器：</translation>
    </message>
    <message>
      <source>test</source>
      <translation>测试</translation>
    </message>
    <message>
      <source>volume</source>
      <translation>音量</translation>
    </message>
  </context>
  <context>
    <name>ui_controls::IMTexthEdit</name>
    <message>
      <source>Double click to view orginal image</source>
      <translation>双击查看原图</translation>
    </message>
    <message>
      <source>Save picture as</source>
      <translation>图片另存为</translation>
    </message>
  </context>
  <context>
    <name>ui_controls::MypicsWidget</name>
    <message>
      <source>Close</source>
      <translation>关闭</translation>
    </message>
    <message>
      <source>Copy</source>
      <translation>复制</translation>
    </message>
    <message>
      <source>Original size</source>
      <translation>原始大小</translation>
    </message>
    <message>
      <source>Save picture as</source>
      <translation>图片另存为</translation>
    </message>
  </context>
  <context>
    <name>ui_controls::PopupInfoDlg</name>
    <message>
      <source>Next(%1)</source>
      <translation>下一条(%1)</translation>
    </message>
    <message>
      <source>No longer show in this %1</source>
      <translation>本次%1中不再显示</translation>
    </message>
  </context>
  <context>
    <name>ui_controls::QFindEdit</name>
    <message>
      <source>No search results...</source>
      <translation>没有搜索结果...</translation>
    </message>
  </context>
  <context>
    <name>ui_controls::QFullScreen</name>
    <message>
      <source>
Double-click the also can switch!</source>
      <translation>
双击也可以切换！</translation>
    </message>
    <message>
      <source>Press ESC to exit full screen</source>
      <translation>按ESC退出全屏</translation>
    </message>
  </context>
  <context>
    <name>userStatusWidget</name>
    <message>
      <source>"%1" left this %2.</source>
      <translation>"%1"离开了本次%2。</translation>
    </message>
    <message>
      <source>%1's system status</source>
      <translation>%1的系统状态</translation>
    </message>
    <message>
      <source>Available</source>
      <translation>可用</translation>
    </message>
    <message>
      <source>CPU Usage</source>
      <translation>CPU使用率</translation>
    </message>
    <message>
      <source>Close</source>
      <translation>关闭</translation>
    </message>
    <message>
      <source>Frequency</source>
      <translation>主频</translation>
    </message>
    <message>
      <source>Networking:%1,%2,%3</source>
      <translation>网络：%1，%2，%3</translation>
    </message>
    <message>
      <source>Physical Memory（MB）</source>
      <translation>物理内存（MB）</translation>
    </message>
    <message>
      <source>Program takes</source>
      <translation>程序占用</translation>
    </message>
    <message>
      <source>System info:</source>
      <translation>系统信息：</translation>
    </message>
    <message>
      <source>TCP</source>
      <translation>TCP</translation>
    </message>
    <message>
      <source>Total</source>
      <translation>总计</translation>
    </message>
    <message>
      <source>Total occupancy</source>
      <translation>总占用</translation>
    </message>
    <message>
      <source>UDP</source>
      <translation>UDP</translation>
    </message>
    <message>
      <source>Usage</source>
      <translation>使用率</translation>
    </message>
    <message>
      <source>centigrade</source>
      <translation>摄氏度</translation>
    </message>
    <message>
      <source>wired</source>
      <translation>有线</translation>
    </message>
  </context>
  <context>
    <name>userUpingPage</name>
    <message>
      <source>Failed to get the system status!</source>
      <translation>获取系统状态失败！</translation>
    </message>
    <message>
      <source>Network is good</source>
      <translation>网络良好</translation>
    </message>
    <message>
      <source>Network is not good</source>
      <translation>网络不太好</translation>
    </message>
    <message>
      <source>Network is poor</source>
      <translation>网络较差</translation>
    </message>
    <message>
      <source>Network is very good</source>
      <translation>网络非常好</translation>
    </message>
    <message>
      <source>Oops, Network is very poor</source>
      <translation>糟糕，网络非常差</translation>
    </message>
  </context>
</TS>
